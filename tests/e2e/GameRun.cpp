/*
 * Runs shipped scripts and judges the files they leave behind. RunShipped runs a script, then
 * reads the same script's text to learn which screenshots and dumps it names, and hands each one
 * to ExpectGameScreenshot or ExpectDump. A test with a question of its own about a picture takes
 * the other way: LoadScreenshot copies it into plain RGBA bytes, and At, Sum and Differing read
 * those. The checks work on files on disk, so the run has to be over before they start.
 */
#include "e2e/GameRun.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace quorvane::test {

namespace {

using Json = nlohmann::json;

// The files a script writes with one of its commands (the rest of the line after the word).
std::vector<std::string> FilesOf(const std::string& script, const std::string& word) {
    std::vector<std::string> files;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        // A line of nothing but blanks gives npos here, and erasing up to npos empties it, so it
        // cannot match.
        line.erase(0, line.find_first_not_of(" \t"));
        // The blank after the word is part of the match, so a longer word that merely starts with
        // it is not taken.
        if (line.rfind(word + " ", 0) == 0) {
            std::string file = line.substr(word.size() + 1);
            // The carriage return of a Windows line end goes with the blanks, or it would become
            // part of the file name.
            file.erase(file.find_last_not_of(" \t\r") + 1);
            files.push_back(file);
        }
    }
    return files;
}

}  // namespace

Screenshot::Rgb Screenshot::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {};
    }
    // In a picture 1080 wide, x 2 and y 1 start at byte (1 * 1080 + 2) * 4 = 4328.
    const uint8_t* p =
        &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
}

long Screenshot::Sum(int x, int y, int w, int h) const {
    long sum = 0;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            sum += At(i, j).Sum();
        }
    }
    return sum;
}

int Screenshot::Differing(const Screenshot& other, int x, int y, int w, int h) const {
    int n = 0;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            const Rgb a = At(i, j), b = other.At(i, j);
            // Alpha is left out, and a pixel outside one of the pictures is compared as black.
            n += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    }
    return n;
}

Screenshot LoadScreenshot(const std::string& path) {
    Screenshot shot;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    EXPECT_NE(loaded, nullptr) << path << ": " << IMG_GetError();
    if (loaded == nullptr) {
        return shot;
    }
    // RGBA32 lays the bytes out as R, G, B, A whatever the machine's byte order, which is how At
    // reads them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        ADD_FAILURE() << path << ": " << SDL_GetError();
        return shot;
    }
    shot.width = rgba->w;
    shot.height = rgba->h;
    shot.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    // Rows are copied one at a time because a surface may pad them: pitch can exceed w * 4, while
    // pixels has no gaps.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4,
                  &shot.pixels[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4]);
    }
    SDL_FreeSurface(rgba);
    return shot;
}

void ExpectGameScreenshot(const std::string& path) {
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << path << ": " << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 1080) << path;
    EXPECT_EQ(rgba->h, 1920) << path;
    std::set<uint32_t> colours;
    std::map<uint32_t, int> counts;
    int samples = 0;
    // Every eighth pixel both ways gives 135 * 240 = 32400 samples, so the commonest colour may
    // take at most 19439 of them.
    for (int y = 0; y < rgba->h; y += 8) {
        const auto* row = static_cast<const uint32_t*>(rgba->pixels) + y * (rgba->pitch / 4);
        for (int x = 0; x < rgba->w; x += 8) {
            colours.insert(row[x]);
            ++counts[row[x]];
            ++samples;
        }
    }
    SDL_FreeSurface(rgba);
    int commonest = 0;
    for (const auto& [colour, n] : counts) {
        commonest = std::max(commonest, n);
    }
    EXPECT_GE(colours.size(), 50u) << path << " has too few colours to be the game screen";
    EXPECT_LT(commonest, samples * 6 / 10) << path << " is mostly one colour";
}

void ExpectDump(const std::string& path) {
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    Json dump = Json::parse(ReadFile(path));
    for (const char* key : {"data", "currentScreen", "previousScreen", "info", "log", "sounds"}) {
        EXPECT_TRUE(dump.contains(key)) << path << " has no " << key;
    }
    EXPECT_TRUE(dump["data"].is_object());
    EXPECT_TRUE(dump["log"].is_array());
    EXPECT_TRUE(dump["sounds"].is_array());
}

void RunShipped(TempDir& dir, const std::string& script) {
    const std::string path = SourceDir() + "/tests/e2e/scripts/" + script;
    RunResult r = RunScript(dir.Path(), path);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string text = ReadFile(path);
    for (const std::string& shot : FilesOf(text, "screenshot")) {
        ExpectGameScreenshot(dir / shot);
    }
    for (const std::string& dump : FilesOf(text, "dump")) {
        ExpectDump(dir / dump);
    }
}

}  // namespace quorvane::test
