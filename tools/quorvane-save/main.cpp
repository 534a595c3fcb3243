// quorvane-save: reads and writes the game's saved record as JSON, from stdin or from a data dir.
// Every failure prints exactly one "error: " line on stderr, nothing on stdout, and exits with 1.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/desktop/DataDir.h"
#include "platform/desktop/DataFolderLock.h"
#include "platform/desktop/FilePreferenceStore.h"
#include "state/Base64.h"
#include "state/DataFormatter.h"
#include "state/DataJson.h"
#include "state/DataManager.h"
#include "state/Serializer.h"

namespace quorvane {
namespace {

constexpr const char* USAGE =
    "usage: quorvane-save COMMAND [--data-dir DIR]\n"
    "\n"
    "Reads and writes the game's saved record (the value stored under \"save\").\n"
    "\n"
    "commands:\n"
    "  decode   read the Base64 text of a save on stdin; print the record as JSON\n"
    "  encode   read a record as JSON on stdin; print the Base64 text the game stores\n"
    "  show     print the save stored in the data dir as JSON\n"
    "  import   read a record as JSON on stdin and store it as the save of the data dir;\n"
    "           the content it replaces is kept as the store's backup\n"
    "\n"
    "The JSON object holds every field of the record under its name; a NaN or infinite number is\n"
    "written as \"NaN\", \"Infinity\" or \"-Infinity\", an absent per-tier array as null.\n"
    "\n"
    "The data dir is --data-dir DIR, else $QUORVANE_DATA_DIR, else $XDG_DATA_HOME/quorvane,\n"
    "else ~/.local/share/quorvane.\n";

// Far beyond any real save; more than this on stdin is not one.
constexpr size_t MAX_INPUT_BYTES = 256u * 1024 * 1024;

// A failure: the one line the tool prints before it exits with 1.
struct Failure {
    std::string message;
};

// Keeps the store's warnings, so they are shown only when the command succeeds, or named as the
// reason when it fails.
class CollectingLog : public Log {
  public:
    std::vector<std::string> warnings;

    void Info(std::string_view) override {}
    void Warning(std::string_view line) override { warnings.emplace_back(line); }
};

// The length of the well-formed UTF-8 sequence of two to four bytes starting at `at`, or 0.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || at + length > s.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    }
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    const unsigned char second = byte(at + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
        return 0;
    return length;
}

// A message as one printable line: line breaks become spaces; other control bytes and bytes that are not
// well-formed UTF-8 (which bad input can bring into a message) are written as \xNN.
std::string PrintableLine(std::string_view message) {
    std::string line;
    for (std::size_t i = 0; i < message.size();) {
        const auto c = static_cast<unsigned char>(message[i]);
        if (c == '\n' || c == '\r') {
            line += ' ';
            ++i;
        } else if (c >= 0x20 && c < 0x7F) {
            line += static_cast<char>(c);
            ++i;
        } else if (const std::size_t n = c >= 0x80 ? Utf8SequenceAt(message, i) : 0; n > 0) {
            line.append(message.substr(i, n));
            i += n;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            line += escaped;
            ++i;
        }
    }
    return line;
}

std::string ReadStdin() {
    std::string input;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) {
        input.append(buf, n);
        if (input.size() > MAX_INPUT_BYTES)
            throw Failure{"the input is too large for a saved record"};
    }
    if (std::ferror(stdin))
        throw Failure{"cannot read the input"};
    return input;
}

std::string_view Trimmed(std::string_view s) {
    constexpr std::string_view SPACE = " \t\r\n\v\f";
    size_t begin = s.find_first_not_of(SPACE);
    if (begin == std::string_view::npos)
        return {};
    return s.substr(begin, s.find_last_not_of(SPACE) - begin + 1);
}

Data DecodeStored(std::string_view text, const std::string& what) {
    text = Trimmed(text);
    if (text.empty())
        throw Failure{what + " is empty"};
    auto bytes = Base64::Decode(text);
    if (!bytes)
        throw Failure{what + " is not Base64 text"};
    DataFormatter formatter;
    auto result = formatter.Deserialize(*bytes);
    if (!result.ok)
        throw Failure{what + " is not a saved record: " + result.error};
    return std::move(result.data);
}

Data ReadJsonRecord() {
    std::string input = ReadStdin();
    if (Trimmed(input).empty())
        throw Failure{"the input is empty; expected the record as a JSON object"};
    auto result = DataJson::FromJson(input);
    if (!result.ok)
        throw Failure{"the input is not a record: " + result.error};
    return std::move(result.data);
}

std::string ResolveDir(const std::optional<std::string>& argument) {
    auto dir = DataDir::Resolve(argument);
    if (!dir.Ok())
        throw Failure{dir.error};
    return dir.path;
}

std::string Show(const std::optional<std::string>& argument, CollectingLog& log) {
    std::string dir = ResolveDir(argument);
    FilePreferenceStore store(dir, &log);
    auto stored = store.GetString(DataManager::SAVE_KEY);
    if (!stored) {
        std::string reason = log.warnings.empty() ? "" : " (" + log.warnings.back() + ")";
        throw Failure{"there is no save in " + dir + reason};
    }
    return DataJson::ToJson(DecodeStored(*stored, "the save in " + dir));
}

void Import(const std::optional<std::string>& argument, CollectingLog& log) {
    // The whole record is checked before anything on the disk is touched, against the limits of the game's
    // own load: what is stored here, the game loads as it is.
    Data data = ReadJsonRecord();
    if (std::string why = DataManager::OutOfLimits(data); !why.empty())
        throw Failure{"the game would not load this record as it is: " + why};
    std::string dir = ResolveDir(argument);
    auto prepared = DataDir::Create(dir);
    if (!prepared.Ok())
        throw Failure{prepared.error};
    // The game would overwrite the import with its own save when it quits.
    DataFolderLock lock(dir);
    if (!lock.Held())
        throw Failure{lock.HeldElsewhere() ? "the game is playing from " + dir + "; close it before importing"
                                           : lock.Error()};
    FilePreferenceStore store(dir, &log);
    store.SetString(DataManager::SAVE_KEY, Serializer::Encode(data));
    if (!store.Flush()) {
        throw Failure{log.warnings.empty() ? "cannot store the save in " + dir : log.warnings.back()};
    }
}

int Run(std::vector<std::string> args) {
    CollectingLog log;
    std::string out;
    try {
        if (args.size() >= 2 && (args[1] == "--help" || args[1] == "-h" || args[1] == "help")) {
            std::fputs(USAGE, stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        auto dirArgument = DataDir::TakeArgument(args);
        if (!dirArgument.error.empty())
            throw Failure{dirArgument.error};
        if (args.size() < 2)
            throw Failure{"no command given (see quorvane-save --help)"};
        const std::string& command = args[1];
        if (args.size() > 2)
            throw Failure{"unexpected argument \"" + args[2] + "\" (see quorvane-save --help)"};
        const bool usesDir = command == "show" || command == "import";
        if (command == "decode" || command == "encode" || usesDir) {
            if (dirArgument.dir && !usesDir)
                throw Failure{command + " takes no --data-dir"};
        } else {
            throw Failure{"unknown command \"" + command + "\" (see quorvane-save --help)"};
        }

        if (command == "decode") {
            out = DataJson::ToJson(DecodeStored(ReadStdin(), "the input"));
        } else if (command == "encode") {
            out = Serializer::Encode(ReadJsonRecord()) + "\n";
        } else if (command == "show") {
            out = Show(dirArgument.dir, log);
        } else {
            Import(dirArgument.dir, log);
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "error: %s\n", PrintableLine(failure.message).c_str());
        return 1;
    }
    for (const auto& warning : log.warnings)
        std::fprintf(stderr, "warning: %s\n", warning.c_str());
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fputs("error: cannot write the output\n", stderr);
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace quorvane

int main(int argc, char** argv) {
    return quorvane::Run(std::vector<std::string>(argv, argv + argc));
}
