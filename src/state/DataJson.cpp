/*
 * Turns a Data record into JSON text and reads such text back, refusing anything but one flat
 * object with exactly the expected fields. Both directions walk ForEachField, handing it a functor
 * whose overloads pick the conversion by the field's C++ type. Writing appends to a single string
 * as the walk goes. Reading parses the whole text, checks its shape and key names, then fills a
 * blank record, so a failed read yields an error and no half-filled record. Broken rules travel as
 * ShapeError and library failures as json::exception; FromJson turns both into the result's error
 * text.
 */
#include "state/DataJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/FloatText.h"

namespace quorvane {
namespace {

using nlohmann::json;

// Calls f(name, field) for every field of the record, in declaration order. The one list of names
// and order, shared by the writer and the reader.
template <class D, class F>
void ForEachField(D& d, F&& f) {
    // D is deduced as const Data for the writer and as plain Data for the reader, so one list
    // serves both. FromJson also collects the known keys through it. A field left out here would
    // be missing from the output and refused as unknown in the input; a field of a new type needs
    // an overload in both Writer and Reader.
    f("coins", d.coins);
    f("gems", d.gems);
    f("highestTier", d.highestTier);
    f("lastOnline", d.lastOnline);
    f("tiersOwned", d.tiersOwned);
    f("specialsOwned", d.specialsOwned);
    f("tiersBought", d.tiersBought);
    f("boxesOnBoard", d.boxesOnBoard);
    f("pendingGoldenBoxes", d.pendingGoldenBoxes);
    f("goldenBoxesOnBoard", d.goldenBoxesOnBoard);
    f("doubleRewardDuration", d.doubleRewardDuration);
    f("quintupleRewardDuration", d.quintupleRewardDuration);
    f("lastDailyRewardRedeemed", d.lastDailyRewardRedeemed);
    f("dailyRewardStreak", d.dailyRewardStreak);
    f("lastSpinRedeemed", d.lastSpinRedeemed);
    f("lastPremiumRedeemed", d.lastPremiumRedeemed);
    f("tutorialStage", d.tutorialStage);
    f("spinsToday", d.spinsToday);
    f("soundOn", d.soundOn);
    f("musicOn", d.musicOn);
    f("unlimitedMoney", d.unlimitedMoney);
    f("mergedToday", d.mergedToday);
    f("mergeTaskRedeemed", d.mergeTaskRedeemed);
    f("watchedAdsToday", d.watchedAdsToday);
    f("adsTaskRedeemed", d.adsTaskRedeemed);
    f("tierAmountGotCount", d.tierAmountGotCount);
    f("tierTaskRedeemed", d.tierTaskRedeemed);
    f("earnings", d.earnings);
    f("username", d.username);
}

// ---- writing ----

void WriteNumber(std::string& out, double v) {
    // JSON has no number token for NaN or the infinities, so they become strings, spelled as
    // SpecialNumber expects them.
    if (std::isnan(v)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(v)) {
        out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    if (v == 0 && std::signbit(v)) {
        // "-0" would be read back as the integer 0 by most readers, losing the sign.
        out += "-0.0";
        return;
    }
    out += FloatText::Shortest(v);
}

void WriteInt(std::string& out, int32_t v) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there are not one.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    // i must be below s.size(). The lead byte fixes the length and, for some leads, a narrower
    // range for the second byte; later bytes may be anything from 0x80 to 0xBF. E2 82 AC gives n =
    // 3 and passes, so 3 is returned. An ASCII byte yields 0, so WriteText handles those before
    // calling.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    size_t n;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        // No overlong forms and no surrogate code points.
        if (b == 0xE0)
            lo = 0xA0;
        if (b == 0xED)
            hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        // F0 followed by less than 90 would be an overlong form; F4 followed by more than 8F would
        // pass U+10FFFF, the last code point.
        if (b == 0xF0)
            lo = 0x90;
        if (b == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its later bytes are read, which
    // keeps byte() inside the view.
    if (i + n > s.size())
        return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi)
        return 0;
    for (size_t k = 2; k < n; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    }
    return n;
}

void WriteText(std::string& out, std::string_view s) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += HEX[c >> 4];
                        out += HEX[c & 0xF];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        size_t n = Utf8SequenceLength(s, i);
        if (n == 0) {
            // A byte that is not UTF-8 shows as the replacement character, as .NET reads it; the
            // output stays valid JSON.
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so the bytes after it are tried afresh. E2 82 41 gives two
            // replacement characters and then A; skipping three bytes would swallow the A.
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    out += '"';
}

// Appends one field per call to out. The flag first decides the separator, so the same Writer must
// see the whole walk: the first key opens the brace, later ones put a comma before the line break.
// ToJson adds the closing brace.
struct Writer {
    std::string& out;
    bool first = true;

    void Key(const char* name) {
        out += first ? "{\n  \"" : ",\n  \"";
        first = false;
        out += name;
        out += "\": ";
    }
    void operator()(const char* name, double v) {
        Key(name);
        WriteNumber(out, v);
    }
    void operator()(const char* name, float v) {
        Key(name);
        // Every float is exactly a double: its shortest double form reads back to the same float.
        WriteNumber(out, static_cast<double>(v));
    }
    void operator()(const char* name, int32_t v) {
        Key(name);
        WriteInt(out, v);
    }
    void operator()(const char* name, bool v) {
        Key(name);
        out += v ? "true" : "false";
    }
    void operator()(const char* name, const std::string& v) {
        Key(name);
        WriteText(out, v);
    }
    void operator()(const char* name, const std::vector<int32_t>& v) {
        Key(name);
        WriteIntArray(v);
    }
    void operator()(const char* name, const std::vector<bool>& v) {
        Key(name);
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i)
                out += ", ";
            out += v[i] ? "true" : "false";
        }
        out += ']';
    }
    // An absent list is written as null and an empty one as [], so the reader can tell them apart.
    void operator()(const char* name, const std::optional<std::vector<int32_t>>& v) {
        Key(name);
        if (v) {
            WriteIntArray(*v);
        } else {
            out += "null";
        }
    }
    void WriteIntArray(const std::vector<int32_t>& v) {
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i)
                out += ", ";
            WriteInt(out, v[i]);
        }
        out += ']';
    }
};

// ---- reading ----

struct ShapeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Quoted(std::string_view name) {
    return std::string("\"").append(name).append("\"");
}

// The value as the message shows it: short, so a huge value does not flood the line.
std::string Shown(const json& v) {
    // The replace handler keeps dump from throwing on text that is not UTF-8, which would hide the
    // message being built. Longer text is cut to 37 bytes plus three dots, 40 in all.
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    if (s.size() > 40)
        s = s.substr(0, 37) + "...";
    return s;
}

[[noreturn]] void Fail(const std::string& where, const char* expected, const json& v) {
    throw ShapeError(where + " must be " + expected + ", not " + Shown(v));
}

// Accepts just the three spellings WriteNumber produces, case included. Any other string gives
// nullopt and then fails the is_number test in ReadDouble or ReadFloat.
std::optional<double> SpecialNumber(const json& v) {
    if (!v.is_string())
        return std::nullopt;
    const auto& s = v.get_ref<const std::string&>();
    if (s == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (s == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

double ReadDouble(const std::string& where, const json& v) {
    if (auto special = SpecialNumber(v))
        return *special;
    if (!v.is_number())
        Fail(where, "a number (or \"NaN\", \"Infinity\", \"-Infinity\")", v);
    return v.get<double>();
}

float ReadFloat(const std::string& where, const json& v) {
    if (auto special = SpecialNumber(v))
        return static_cast<float>(*special);
    if (!v.is_number())
        Fail(where, "a number (or \"NaN\", \"Infinity\", \"-Infinity\")", v);
    double d = v.get<double>();
    // From here on the value would round to an infinite float.
    constexpr double FLOAT_LIMIT = 0x1.ffffffp127;
    // The limit lies halfway between the largest float, 0x1.fffffep127, and 2^128. A value exactly
    // there rounds to infinity, hence >= and not >. Values between the largest float and the limit
    // still round down to that float and are accepted.
    if (std::fabs(d) >= FLOAT_LIMIT)
        Fail(where, "within the range of a 32-bit float", v);
    return static_cast<float>(d);
}

int32_t ReadInt(const std::string& where, const json& v) {
    constexpr const char* expected = "an integer from -2147483648 to 2147483647";
    // The parser stores integers without a minus sign as unsigned and negative ones as signed.
    // is_number_integer is true for both, so the unsigned case comes first: a value above the
    // int64_t range would otherwise be converted before it is compared. 2147483648 is refused
    // here, while -2147483648 passes below.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            Fail(where, expected, v);
        return static_cast<int32_t>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
            Fail(where, expected, v);
        }
        return static_cast<int32_t>(i);
    }
    // Fractions, numbers with an exponent such as 1e3, and integers too large for 64 bits are held
    // as floating point and end here, as do values that are not numbers.
    Fail(where, expected, v);
}

bool ReadBool(const std::string& where, const json& v) {
    if (!v.is_boolean())
        Fail(where, "true or false", v);
    return v.get<bool>();
}

std::vector<int32_t> ReadIntArray(const std::string& where, const json& v, const char* expected) {
    if (!v.is_array())
        Fail(where, expected, v);
    std::vector<int32_t> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        out.push_back(ReadInt(where + "[" + std::to_string(i) + "]", v[i]));
    }
    return out;
}

// Fills one field per call from the parsed object, which it refers to and does not own. A missing
// key or a wrong type throws, ending the walk with the later fields unread.
struct Reader {
    const json& object;

    const json& Field(const char* name) const {
        auto it = object.find(name);
        if (it == object.end())
            throw ShapeError("missing field " + Quoted(name));
        return *it;
    }
    void operator()(const char* name, double& f) const { f = ReadDouble(Quoted(name), Field(name)); }
    void operator()(const char* name, float& f) const { f = ReadFloat(Quoted(name), Field(name)); }
    void operator()(const char* name, int32_t& f) const { f = ReadInt(Quoted(name), Field(name)); }
    void operator()(const char* name, bool& f) const { f = ReadBool(Quoted(name), Field(name)); }
    void operator()(const char* name, std::string& f) const {
        const json& v = Field(name);
        if (!v.is_string())
            Fail(Quoted(name), "a string", v);
        f = v.get<std::string>();
    }
    void operator()(const char* name, std::vector<int32_t>& f) const {
        f = ReadIntArray(Quoted(name), Field(name), "an array of integers");
    }
    void operator()(const char* name, std::vector<bool>& f) const {
        const json& v = Field(name);
        if (!v.is_array())
            Fail(Quoted(name), "an array of true and false", v);
        f.clear();
        for (size_t i = 0; i < v.size(); ++i) {
            f.push_back(ReadBool(Quoted(name) + "[" + std::to_string(i) + "]", v[i]));
        }
    }
    void operator()(const char* name, std::optional<std::vector<int32_t>>& f) const {
        const json& v = Field(name);
        if (v.is_null()) {
            f.reset();
        } else {
            f = ReadIntArray(Quoted(name), v, "an array of integers or null");
        }
    }
};

// Meant for a root that is not an object; an object would fall to the default and be named a
// number. The default covers the library's signed, unsigned and floating-point kinds.
const char* TypeName(const json& v) {
    switch (v.type()) {
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "a string";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::null:
            return "null";
        default:
            return "a number";
    }
}

}  // namespace

std::string DataJson::ToJson(const Data& data) {
    std::string out;
    out.reserve(1024);
    Writer writer{out};
    ForEachField(data, writer);
    out += "\n}\n";
    return out;
}

DataJson::ReadResult DataJson::FromJson(std::string_view text) {
    ReadResult result;
    try {
        // The record is flat: nothing nests deeper than the arrays of its fields, so deeper input is
        // refused while parsing, and a key given twice is refused rather than silently taking the last.
        std::set<std::string> seen;
        // depth counts the containers already open: the root starts at 0 and a field's array at 1,
        // so anything starting at 2 is too deep. Keys of the root object arrive at depth 1. An
        // object given as a field's value still passes here and is refused later by that field's
        // type check. Returning true keeps the parsed value.
        json::parser_callback_t check = [&seen](int depth, json::parse_event_t event, json& parsed) {
            if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
                depth >= 2) {
                throw ShapeError("nested too deeply for a record");
            }
            if (event == json::parse_event_t::key && depth == 1) {
                const auto& key = parsed.get_ref<const std::string&>();
                if (!seen.insert(key).second)
                    throw ShapeError("field " + Quoted(key) + " appears twice");
            }
            return true;
        };
        json root = json::parse(text.begin(), text.end(), check);
        if (!root.is_object()) {
            throw ShapeError(std::string("the record must be a JSON object, not ") + TypeName(root));
        }
        Data data = Data::Blank();
        std::set<std::string> known;
        ForEachField(data, [&known](const char* name, auto&) { known.insert(name); });
        // Unknown keys are looked for before fields are read, so a misspelt name is reported as
        // unknown rather than as the missing field it causes. Together with the missing-field
        // check in Reader, this makes the key set match exactly.
        for (const auto& item : root.items()) {
            if (!known.count(item.key()))
                throw ShapeError("unknown field " + Quoted(item.key()));
        }
        // Works on the local record: if a field throws, result keeps ok = false and its blank
        // data.
        ForEachField(data, Reader{root});
        result.ok = true;
        result.data = std::move(data);
    } catch (const ShapeError& e) {
        result.error = e.what();
    } catch (const json::exception& e) {
        // The library's messages start with a bracketed id that means nothing to a reader.
        std::string message = e.what();
        // A message that starts "[json.exception.parse_error.101] parse error" keeps only the part
        // from "parse error" on. A message in another form stays whole.
        if (auto close = message.find("] ");
            message.starts_with("[json.exception.") && close != std::string::npos) {
            message.erase(0, close + 2);
        }
        result.error = "not valid JSON: " + message;
    }
    return result;
}

}  // namespace quorvane
