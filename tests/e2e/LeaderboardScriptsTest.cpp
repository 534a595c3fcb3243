// The leaderboard as a player meets it, against the real service on a loopback port: the panel lists the
// player, shows the error view while the service is down, and lists the player again once it is back.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <regex>
#include <string>
#include <thread>

#include "common/RandomSecret.h"
#include "e2e/GameRun.h"

namespace quorvane::test {
namespace {

using Json = nlohmann::json;

// The service as its own process on a loopback port it picks, over a SQLite file; stopped with SIGTERM.
class LocalService {
  public:
    // Starts the service and returns only once it has printed its port, so a constructed object
    // can be given to the game at once through Url(). Throws if no port shows up within 20
    // seconds.
    LocalService(const std::string& workDir, const std::string& database, const std::string& secret,
                 const std::vector<std::string>& extra = {})
        : dir_(workDir) {
        std::filesystem::create_directories(dir_);
        ProcessOptions o;
        o.workDir = dir_;
        o.timeoutSeconds = 120;
        // The secret and suffix must match what WriteSettings gives the game, so a change to the
        // suffix has to be made in both places.
        o.env = {{"QUORVANE_LEADERBOARD_SECRET", secret}, {"QUORVANE_LEADERBOARD_SUFFIX", "kzwq"}};
        std::vector<std::string> argv = {BinDir() + "/quorvane-leaderboard",
                                         "--listen",
                                         "127.0.0.1:0",
                                         "--store",
                                         "sqlite:" + database,
                                         "--device-limit",
                                         "0",
                                         "--threads",
                                         "2"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        // Extra arguments are taken to mean TLS. Passing any other option through `extra` would
        // turn Url() into an https address as well.
        tls_ = !extra.empty();
        pid_ = StartProcess(argv, o);
        // Port 0 lets the system choose a free port, so the real number is known only from this
        // line of the service's output; the group captures its digits.
        const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::smatch match;
        std::string text;
        // `match` holds iterators into `text`, so `text` is declared outside the loop and must
        // stay unchanged until the port has been taken from it below.
        while (!std::regex_search(text = ReadFile(dir_ + "/.stdout"), match, listening)) {
            if (std::chrono::steady_clock::now() > deadline) {
                // A constructor that throws never gets its destructor run, so the process has to
                // be stopped here or it would be left behind.
                Stop();
                throw std::runtime_error("the service did not start: " + ReadFile(dir_ + "/.stderr"));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        port_ = std::stoi(match[1]);
    }
    ~LocalService() { Stop(); }
    // A copy would hold the same pid, and both destructors would signal and wait for one process.
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    std::string Url() const {
        return (tls_ ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(port_);
    }
    // Can be called repeatedly: the pid is reset after the wait, so a second call does nothing.
    // The check matters, as kill() with 0 or -1 addresses a whole group of processes instead of
    // one.
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            WaitForProcess(pid_, dir_);
            pid_ = -1;
        }
    }

  private:
    std::string dir_;
    pid_t pid_ = -1;
    int port_ = 0;
    bool tls_ = false;
};

// The game's leaderboard settings, in its data dir's settings file.
void WriteSettings(TempDir& dir, const std::string& secret, const std::string& url) {
    std::filesystem::create_directories(dir / "data");
    WriteFile(dir / "data/leaderboard.conf",
              "QUORVANE_LEADERBOARD_SECRET=" + secret +
                  "\nQUORVANE_LEADERBOARD_SUFFIX=kzwq\nQUORVANE_LEADERBOARD_URL=" + url + "\n");
}

// A run that opens the panel once the first answer is in, checks `expectations` and dumps to `dump`.
std::string Script(const std::string& expectations, const std::string& dump) {
    // `expectations` must end with a newline, because the dump command is appended straight after
    // it.
    return "clock 2025-03-01 10:00:00\n"
           "start\n"
           // The first request leaves 0.1 s after the start.
           "wait 0.2\n"
           "wait-requests\n"
           "tap leaderboardBtn\n"
           "expect-visible leaderboardPanel\n" +
           expectations + "dump " + dump + "\nquit\n";
}

const std::string LISTED =
    "expect-visible leaderboardListView\n"
    "expect-hidden leaderboardErrorView\n"
    "expect-hidden leaderboardLoadingView\n"
    "expect-text leaderboardPositionTxt 1\n"
    // The only player is listed first: the list's row shows them, and the own row stands aside.
    "expect-hidden leaderboardOwnRow\n"
    // The rows made from the answer are named by place, and a script may name them.
    "expect-text leaderboard.row1.position 1\n"
    "expect-visible leaderboard.row1.name\n";

TEST(LeaderboardScripts, PanelListsThePlayerShowsTheErrorWhileTheServiceIsDownAndListsAgainAfter) {
    TempDir dir;
    const std::string secret = RandomSecret();
    // Kept outside both services' folders so that the second service opens the scores the first
    // one stored.
    const std::string database = dir / "scores.sqlite";
    std::string deviceUrl;
    {
        // Lives only to the end of this block; its destructor stops the process, which is what
        // makes the service unreachable for the second run.
        LocalService service(dir / "service1", database, secret);
        WriteSettings(dir, secret, service.Url());
        WriteFile(dir / "first.qs", Script(LISTED, "first.json"));
        RunResult first = RunScript(dir.Path(), "first.qs");
        ASSERT_EQ(first.exitCode, 0) << first.err;
        const Json d = Json::parse(ReadFile(dir / "first.json"));
        const Json& board = d["leaderboard"];
        // Asserted, not just expected, because the next line indexes the first request.
        ASSERT_EQ(board["requests"].size(), 1u) << board.dump();
        deviceUrl = board["requests"][0]["url"];
        // rfind with position 0 can match only at the start, so a result of 0 means the URL begins
        // with this prefix.
        EXPECT_EQ(deviceUrl.rfind(service.Url() + "/leaderboard/2/", 0), 0u) << deviceUrl;
        EXPECT_EQ(board["answer"]["player"]["name"], d["data"]["username"]);
        EXPECT_EQ(board["answer"]["player"]["ranking"], 1);
        ASSERT_EQ(board["answer"]["leaderboard"].size(), 1u);
        EXPECT_EQ(board["answer"]["leaderboard"][0]["name"], d["data"]["username"]);
    }

    WriteFile(dir / "second.qs", Script("expect-visible leaderboardErrorView\n"
                                        "expect-text leaderboardErrorTxt Can't reach the leaderboard\n"
                                        "expect-hidden leaderboardListView\n"
                                        "expect-visible leaderboardNextTryTxt\n",
                                        "second.json"));
    // The settings still name the stopped service's port, which is also why the whole URL can be
    // compared with the first run's.
    RunResult second = RunScript(dir.Path(), "second.qs");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const Json down = Json::parse(ReadFile(dir / "second.json"))["leaderboard"];
    EXPECT_TRUE(down.contains("error")) << down.dump();
    EXPECT_EQ(down["requests"][0]["url"], deviceUrl) << "the device identifier is kept across runs";

    LocalService again(dir / "service2", database, secret);
    // The new process picks its own port, so the game's settings have to be written again before
    // the third run.
    WriteSettings(dir, secret, again.Url());
    WriteFile(dir / "third.qs", Script(LISTED, "third.json"));
    RunResult third = RunScript(dir.Path(), "third.qs");
    ASSERT_EQ(third.exitCode, 0) << third.err;
    const Json back = Json::parse(ReadFile(dir / "third.json"))["leaderboard"];
    EXPECT_EQ(back["answer"]["player"]["ranking"], 1);
    EXPECT_EQ(back["answer"]["leaderboard"].size(), 1u) << "the restarted service kept one player, not two";
}

TEST(LeaderboardScripts, ACertificateTheGameCannotVerifyShowsTheErrorView) {
    TempDir dir;
    const std::string secret = RandomSecret();
    // A pair of our own, trusted by nobody: the game must not talk to the service behind it.
    RunResult pair = RunIn(dir.Path(), {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj",
                                        "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-days",
                                        "1", "-keyout", "key.pem", "-out", "cert.pem"});
    ASSERT_EQ(pair.exitCode, 0) << pair.err;
    // The service runs in its own folder, while the pair was made in the test's; the paths
    // therefore go through `dir` and not as bare file names.
    LocalService service(dir / "service", dir / "scores.sqlite", secret,
                         {"--tls-cert", dir / "cert.pem", "--tls-key", dir / "key.pem"});
    WriteSettings(dir, secret, service.Url());
    WriteFile(dir / "tls.qs", Script("expect-visible leaderboardErrorView\n", "tls.json"));
    RunResult run = RunScript(dir.Path(), "tls.qs");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json board = Json::parse(ReadFile(dir / "tls.json"))["leaderboard"];
    // The error view also appears when the service is merely down, so the error text is checked to
    // show that the certificate was the cause.
    EXPECT_NE(board["error"].get<std::string>().find("certificate"), std::string::npos) << board.dump();
}

}  // namespace
}  // namespace quorvane::test
