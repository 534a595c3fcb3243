/*
 * Follows the game's data folder from the command line to the disk. TakeArgument removes
 * --data-dir from the arguments, Resolve chooses a path from that value or the environment, and
 * Create makes the folder or explains why it cannot be used. The first two are tested with tables
 * and a made-up environment, the last on real folders inside a temporary one. Failures come back
 * as error texts in the result, and the tests check that these name the option or the path
 * concerned.
 */
#include "platform/desktop/DataDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/TempDir.h"

namespace quorvane {
namespace {

struct ResolveCase {
    const char* name;
    std::optional<std::string> argument;
    std::map<std::string, std::string> env;
    std::string expected;  // empty: an error
};

class DataDirResolveTest : public testing::TestWithParam<ResolveCase> {};

TEST_P(DataDirResolveTest, PicksTheFolderInOrder) {
    const ResolveCase& c = GetParam();
    // The environment is looked up in the case's own map, so the variables of the machine running
    // the test have no influence.
    const auto result = DataDir::Resolve(c.argument, [&](const char* name) -> std::optional<std::string> {
        const auto found = c.env.find(name);
        return found == c.env.end() ? std::nullopt : std::optional(found->second);
    });
    if (c.expected.empty()) {
        EXPECT_FALSE(result.Ok());
        // With nowhere to put the data, the message must tell the player which option to use.
        EXPECT_NE(result.error.find("--data-dir"), std::string::npos) << result.error;
    } else {
        EXPECT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(result.path, c.expected);
    }
}

// Every source is set to a different path, so the result shows which one won.
const std::map<std::string, std::string> ALL = {
    {"QUORVANE_DATA_DIR", "/q"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};

// The order is argument, QUORVANE_DATA_DIR, XDG_DATA_HOME, HOME. The first two name the folder
// itself, while the last two are shared places and get a quorvane folder added below them. A
// source that is empty, or an XDG path that is relative, passes the choice on to the next one.
INSTANTIATE_TEST_SUITE_P(
    Table, DataDirResolveTest,
    testing::Values(
        ResolveCase{"ArgumentFirst", "/arg", ALL, "/arg"},
        ResolveCase{"ThenVariable", std::nullopt, ALL, "/q"},
        ResolveCase{
            "ThenXdg", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/quorvane"},
        ResolveCase{"ThenHome", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/quorvane"},
        ResolveCase{"EmptyVariableIsUnset",
                    std::nullopt,
                    {{"QUORVANE_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}},
                    "/xdg/quorvane"},
        ResolveCase{"EmptyXdgIsUnset",
                    std::nullopt,
                    {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
                    "/home/p/.local/share/quorvane"},
        ResolveCase{"RelativeXdgIsIgnored",
                    std::nullopt,
                    {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}},
                    "/home/p/.local/share/quorvane"},
        ResolveCase{"EmptyArgumentIsUnset", "", ALL, "/q"},
        ResolveCase{"TidiesThePath", "/a//b/../c/", {}, "/a/c"},
        ResolveCase{"NothingIsAnError", std::nullopt, {}, ""},
        ResolveCase{"EmptyHomeIsAnError", std::nullopt, {{"HOME", ""}}, ""}),
    [](const testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

TEST(DataDirTest, RelativeFoldersBecomeAbsolute) {
    const auto result = DataDir::Resolve(std::string("saves"), [](const char*) { return std::nullopt; });
    // A relative folder is taken from the current directory, so from /work "saves" becomes
    // /work/saves.
    EXPECT_EQ(result.path, (std::filesystem::current_path() / "saves").string());
}

struct ArgsCase {
    const char* name;
    std::vector<std::string> args;
    std::optional<std::string> dir;
    // What must be left of args afterwards, in the same order and with the program name still
    // first.
    std::vector<std::string> rest;
    bool error;
};

class DataDirArgumentTest : public testing::TestWithParam<ArgsCase> {};

TEST_P(DataDirArgumentTest, TakesTheOptionOut) {
    const ArgsCase& c = GetParam();
    // TakeArgument edits the list in place, so it gets a copy and the case stays as it was.
    std::vector<std::string> args = c.args;
    const auto taken = DataDir::TakeArgument(args);
    EXPECT_EQ(taken.dir, c.dir);
    EXPECT_EQ(!taken.error.empty(), c.error) << taken.error;
    EXPECT_EQ(args, c.rest);

    // The argv form gives the same.
    std::vector<std::string> storage = c.args;
    std::vector<char*> argv;
    // The pointers lead into the strings of storage, which must therefore stay alive and unchanged
    // in size while argv is in use.
    for (std::string& arg : storage) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int argc = static_cast<int>(storage.size());
    const auto fromArgv = DataDir::TakeArgument(argc, argv.data());
    EXPECT_EQ(fromArgv.dir, c.dir);
    // Fatal on purpose: with a wrong count the loop below could read past the end of c.rest.
    ASSERT_EQ(argc, static_cast<int>(c.rest.size()));
    for (int i = 0; i < argc; ++i) {
        EXPECT_EQ(argv[i], c.rest[i]);
    }
    // The closing null has to move down with the arguments: in the Separate case argc drops from 5
    // to 3, and argv[3] must be null.
    EXPECT_EQ(argv[argc], nullptr);
}

// The separate form uses up two entries and the joined form one. The entry after --data-dir is its
// value even when it starts with dashes. Giving the option twice is an error that yields no
// folder, yet both uses are still removed. The first entry is the program name and is not
// examined.
INSTANTIATE_TEST_SUITE_P(
    Table, DataDirArgumentTest,
    testing::Values(
        ArgsCase{"Separate",
                 {"game", "--headless", "--data-dir", "/d", "x"},
                 "/d",
                 {"game", "--headless", "x"},
                 false},
        ArgsCase{"Joined", {"game", "--data-dir=/d", "x"}, "/d", {"game", "x"}, false},
        ArgsCase{"Absent", {"game", "x", "y"}, std::nullopt, {"game", "x", "y"}, false},
        ArgsCase{"ValueLooksLikeAnOption", {"game", "--data-dir", "--x"}, "--x", {"game"}, false},
        ArgsCase{"NoValue", {"game", "x", "--data-dir"}, std::nullopt, {"game", "x"}, true},
        ArgsCase{"EmptyValue", {"game", "--data-dir="}, std::nullopt, {"game"}, true},
        ArgsCase{"Twice", {"game", "--data-dir", "/a", "--data-dir=/b"}, std::nullopt, {"game"}, true},
        ArgsCase{"ProgramNameIsNotTheOption", {"--data-dir", "x"}, std::nullopt, {"--data-dir", "x"}, false}),
    [](const testing::TestParamInfo<ArgsCase>& info) { return std::string(info.param.name); });

TEST(DataDirTest, CreatesMissingFoldersPrivately) {
    TempDir temp;
    const std::string path = temp.File("a/b/quorvane");
    const auto result = DataDir::Create(path);
    ASSERT_TRUE(result.Ok()) << result.error;
    // Parents made on the way must be as private as the last folder, so each level is checked.
    for (const std::string& level : {temp.File("a"), temp.File("a/b"), path}) {
        struct stat info {};
        ASSERT_EQ(::stat(level.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        // The mask drops the file type bits and keeps the permissions.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << level;
    }
    // An existing folder is used as it is.
    TempDir::Write(path + "/keep", "x");
    EXPECT_TRUE(DataDir::Create(path).Ok());
    EXPECT_EQ(TempDir::Read(path + "/keep"), "x");
}

TEST(DataDirTest, AFileInTheWayIsAClearError) {
    TempDir temp;
    TempDir::Write(temp.File("file"), "x");
    const auto here = DataDir::Create(temp.File("file"));
    EXPECT_FALSE(here.Ok());
    EXPECT_NE(here.error.find("not a folder"), std::string::npos) << here.error;
    // Here a parent is the file. The message names the whole path asked for, not just the part in
    // the way.
    const auto below = DataDir::Create(temp.File("file/quorvane"));
    EXPECT_FALSE(below.Ok());
    EXPECT_NE(below.error.find(temp.File("file/quorvane")), std::string::npos) << below.error;
}

struct PrivacyCase {
    const char* name;
    mode_t mode;
    uid_t owner;          // -1: this user
    gid_t group;          // -1: this user's group
    const char* refusal;  // part of the error; null when the folder is usable
};
// Without this, GoogleTest would print the struct as raw bytes in its messages.
void PrintTo(const PrivacyCase& c, std::ostream* os) {
    *os << c.name;
}

class DataDirPrivacyTest : public testing::TestWithParam<PrivacyCase> {};

TEST_P(DataDirPrivacyTest, OnlyAFolderNoOneElseCanWriteToIsUsed) {
    const PrivacyCase& c = GetParam();
    TempDir temp;
    const std::string path = temp.File("data");
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    // An id of -1 tells chown to leave that id alone, so the cases that keep both ids also run for
    // an ordinary user. Only those that give the folder away can end in a skip.
    if (::chown(path.c_str(), c.owner, c.group) != 0) {
        GTEST_SKIP() << "only root can give a folder away";
    }
    // The mode is set here rather than in mkdir because mkdir applies the umask: with 022, a
    // wanted 0777 would come out as 0755 and the case would test nothing.
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    const auto result = DataDir::Create(path);
    if (c.refusal == nullptr) {
        EXPECT_TRUE(result.Ok()) << result.error;
        return;
    }
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.error.find("\"" + path + "\""), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.refusal), std::string::npos) << result.error;
}

constexpr uid_t SELF = static_cast<uid_t>(-1);
constexpr gid_t OWN_GROUP = static_cast<gid_t>(-1);

// Being readable by others is accepted; being writable is not. The sticky bit in 01777 does not
// help, since it limits deleting but still lets others add files.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataDirPrivacyTest,
    testing::Values(PrivacyCase{"Private", 0700, SELF, OWN_GROUP, nullptr},
                    PrivacyCase{"ReadableByAll", 0755, SELF, OWN_GROUP, nullptr},
                    PrivacyCase{"WritableByAll", 0777, SELF, OWN_GROUP, "other users can write to it"},
                    PrivacyCase{"SharedLikeTmp", 01777, SELF, OWN_GROUP, "other users can write to it"},
                    PrivacyCase{"WritableBySharedGroup", 0770, SELF, 100, "its group can write to it"},
                    PrivacyCase{"OfAnotherUser", 0700, 65534, OWN_GROUP, "belongs to another user"}),
    [](const testing::TestParamInfo<PrivacyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
