/*
 * Checks that FileReader returns a file whole or not at all, with a status and a reason for each
 * refusal. Each case builds something in a temporary folder, or names a device, and reads it by
 * path; where the path lies inside that folder it is read again through the folder's descriptor.
 * Both ways must agree on status and content, and the messages differ only in how they name the
 * file.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/TempDir.h"
#include "platform/FileReader.h"

namespace quorvane {
namespace {

struct ReadCase {
    const char* label;
    // Puts the thing to read in the folder and gives its path.
    std::function<std::string(const TempDir&)> make;
    // The first member is the largest size allowed, in bytes. The second, left out in most cases,
    // refuses symbolic links when it is true.
    FileReader::Limits limits;
    FileReader::Status status;
    // What the message says after "cannot read PATH: " ("" for a read that works).
    const char* reason;
    std::string content;
};

std::string Plain(const TempDir& dir, const std::string& bytes) {
    TempDir::Write(dir / "file", bytes);
    return dir / "file";
}

// The link points to a plain file with known content, so the same setup serves both link cases:
// followed, it reads "linked"; refused, it gives no content.
std::string LinkToPlain(const TempDir& dir) {
    Plain(dir, "linked");
    std::filesystem::create_symlink(dir / "file", dir / "link");
    return dir / "link";
}

class FileReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FileReaderTest, ReadsOnlyWholePlainFilesWithinTheirSize) {
    const ReadCase& c = GetParam();
    TempDir dir;
    const std::string path = c.make(dir);
    const FileReader::Result r = FileReader::Read(path, c.limits);
    EXPECT_EQ(r.status, c.status) << r.error;
    EXPECT_EQ(r.content, c.content);
    EXPECT_EQ(r.reason, c.reason);
    EXPECT_EQ(r.error, r.Ok() ? "" : "cannot read " + path + ": " + c.reason);

    // Through a folder's descriptor alike, named as the caller shows it.
    if (path.rfind(dir.Path() + "/", 0) == 0) {
        // The test for the folder's path plus "/" at the start leaves out the folder itself and
        // /dev/zero, since neither has a name relative to the folder. The descriptor is closed
        // before the results are compared.
        const int folder = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        // ReadAt takes the name relative to the folder, so the folder's path and the slash after
        // it are cut off. The last argument stands in for the path in the message, which then
        // reads "cannot read the file: ...".
        const FileReader::Result at =
            FileReader::ReadAt(folder, path.substr(dir.Path().size() + 1), c.limits, "the file");
        ::close(folder);
        EXPECT_EQ(at.status, c.status);
        EXPECT_EQ(at.content, c.content);
        EXPECT_EQ(at.error, at.Ok() ? "" : std::string("cannot read the file: ") + c.reason);
    }
}

// The limit is inclusive: five bytes pass with a limit of 5, six are refused, and an empty file
// passes with a limit of 0. A refused file gives empty content, never its first bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, FileReaderTest,
    ::testing::Values(
        ReadCase{"PlainFile", [](const TempDir& d) { return Plain(d, "a\nb"); }, {16}, FileReader::Status::Ok,
                 "", "a\nb"},
        ReadCase{"EmptyFile", [](const TempDir& d) { return Plain(d, ""); }, {0}, FileReader::Status::Ok, "", ""},
        ReadCase{"ExactlyTheLimit", [](const TempDir& d) { return Plain(d, "12345"); }, {5},
                 FileReader::Status::Ok, "", "12345"},
        ReadCase{"OneByteOverTheLimit", [](const TempDir& d) { return Plain(d, "123456"); }, {5},
                 FileReader::Status::TooLarge, "larger than 5 bytes", ""},
        ReadCase{"Missing", [](const TempDir& d) { return d / "nothing"; }, {16}, FileReader::Status::Missing,
                 "No such file or directory", ""},
        ReadCase{"Pipe",
                 [](const TempDir& d) {
                     // Opened without a writer, a pipe would wait for one for ever.
                     ::mkfifo((d / "pipe").c_str(), 0600);
                     return d / "pipe";
                 },
                 {16}, FileReader::Status::NotAFile, "not a plain file", ""},
        ReadCase{"Folder", [](const TempDir& d) { return d.Path(); }, {16}, FileReader::Status::NotAFile,
                 "not a plain file", ""},
        // Endless: read to its end, it would never end.
        ReadCase{"Device", [](const TempDir&) { return std::string("/dev/zero"); }, {16},
                 FileReader::Status::NotAFile, "not a plain file", ""},
        ReadCase{"LinkFollowed", LinkToPlain, {16, false}, FileReader::Status::Ok, "", "linked"},
        ReadCase{"LinkRefused", LinkToPlain, {16, true}, FileReader::Status::NotAFile,
                 "a link, which is not followed here", ""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.label); });

// The kernel's own files tell no size: the limit holds on what arrives.
TEST(FileReader, AKernelFileWithoutASizeIsReadUpToTheLimit) {
    // Such a file reports a size of 0, so a check of the size alone would let it through with any
    // limit. With a limit of 1 the refusal has to come from counting the bytes read.
    const FileReader::Result small = FileReader::Read("/proc/self/stat", {1});
    EXPECT_EQ(small.status, FileReader::Status::TooLarge);
    const FileReader::Result whole = FileReader::Read("/proc/self/stat", {65536});
    ASSERT_TRUE(whole.Ok()) << whole.error;
    // This file holds the process name in parentheses, so finding ")" shows that real content
    // arrived, without depending on values that change from run to run.
    EXPECT_NE(whole.content.find(')'), std::string::npos);
}

}  // namespace
}  // namespace quorvane
