// Recorded runs of the headless runner: logs, saved files, result lines and refusals byte for byte.
//
// Each case below runs the built program; what it printed and saved is summed up in a transcript
// (short outputs verbatim, long ones as hashes of blocks of lines, saved games field by field)
// and compared with the transcript recorded in sim/golden/runs.txt. Cases run in order in one
// folder, so a later case may load what an earlier one saved.
//
// To record again (only when a change of behaviour is intended):
//     QV_GOLDEN_RECORD=1 build/test/tests/sim_tests --gtest_filter='GoldenRuns.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "sim/SimProcess.h"

namespace {

// Args is recorded with its placeholders unfilled, so the transcript does not depend on where the
// folders lie. Changing a Name or Args changes the case's heading line and calls for a new
// recording.
struct GoldenCase {
    const char* Name;
    // $DIR is the cases' shared folder, $SEEDS the fuzz target's seed files.
    const char* Args;
};

// Sizes from 1 x 1 to 60 x 60, 2 to 4 seats, idle 0 to 9, round limits, given starts, loads of
// saved games (the runner's own and hand-made ones) and every kind of refusal.
const GoldenCase Cases[] = {
    {"one-cell", "--width 1 --height 1"},
    {"three-by-three", "--width 3 --height 3 --seats 4"},
    {"one-row", "--width 60 --height 1 --log -"},
    {"second-seat-finds-no-start", "--width 8 --height 8 --idle 3"},
    {"third-seat-finds-no-start", "--seats 3 --width 8 --height 8"},
    {"won-on-eight", "--width 8 --height 8 --log - --save $DIR/won-on-eight.QVG"},
    {"won-by-seat-one", "--seats 3 --width 12 --height 12 --idle 3 --log -"},
    {"stalled",
     "--seats 3 --width 16 --height 16 --idle 7 --log $DIR/stalled.log --save "
     "$DIR/stalled.QVG"},
    {"default-grid", "--rounds 40 --log - --save $DIR/default-grid.QVG"},
    {"no-rounds", "--rounds 0 --log - --save $DIR/no-rounds.QVG"},
    {"one-round", "--seats 4 --width 30 --height 30 --idle 6 --rounds 1 --log -"},
    {"four-on-sixty",
     "--seats 4 --width 60 --height 60 --idle 9 --rounds 12 --log - --save "
     "$DIR/four-on-sixty.QVG"},
    {"four-on-sixty-idle-five", "--seats 4 --width 60 --height 60 --idle 5 --rounds 3 --log -"},
    {"three-on-sixty", "--seats 3 --width 60 --height 60 --idle 2 --rounds 25 --log -"},
    {"wide", "--width 60 --height 3 --idle 1 --rounds 30 --log -"},
    {"tall", "--width 3 --height 60 --idle 5 --rounds 30 --log -"},
    {"four-seats-idle-eight",
     "--seats 4 --width 24 --height 24 --idle 8 --rounds 60 --log "
     "$DIR/idle-eight.log"},
    {"given-starts",
     "--width 20 --height 16 --start 7,5 --start 13,11 --rounds 30 --log - "
     "--save $DIR/given-starts.QVG"},
    {"one-given-start",
     "--seats 4 --width 24 --height 24 --start 9,11 --idle 2 --rounds 10 "
     "--log -"},
    {"start-on-the-edge", "--start 0,0"},
    {"starts-overlap", "--width 20 --height 16 --start 7,5 --start 8,5"},
    {"start-not-on-free-land", "--width 20 --height 16 --start 7,5 --start 5,5"},
    {"no-room-for-a-second-cross", "--width 3 --height 60 --idle 4"},
    {"start-off-the-grid", "--start 30,30"},
    {"load-and-play-on",
     "--load $DIR/default-grid.QVG --rounds 80 --log - --save "
     "$DIR/default-grid-80.QVG"},
    {"load-four-on-sixty", "--load $DIR/four-on-sixty.QVG --rounds 15 --log -"},
    {"load-no-rounds", "--load $DIR/no-rounds.QVG --rounds 5 --log -"},
    {"load-given-starts", "--load $DIR/given-starts.QVG --log - --save $DIR/given-starts-end.QVG"},
    {"load-stalled", "--load $DIR/stalled.QVG --log - --save $DIR/stalled-again.QVG"},
    {"load-won-game", "--load $DIR/won-on-eight.QVG"},
    {"load-computer-to-move",
     "--load $SEEDS/three-seats-computer-to-move.qvg --rounds 40 "
     "--log - --save $DIR/computer-to-move.QVG"},
    {"load-human-seats",
     "--load $SEEDS/four-seats-unknown-type.qvg --log - --save "
     "$DIR/human-seats.QVG"},
    {"load-one-cell", "--load $SEEDS/two-seats-one-cell.qvg --rounds 3 --log -"},
    {"load-missing", "--load $DIR/missing.QVG"},
    {"load-not-a-game", "--load $DIR/not-a-game.QVG"},
};

// Outputs up to this many lines are kept verbatim; longer ones as hashes of blocks this long.
constexpr std::size_t VerbatimLines = 40;
// A text of 250 lines gives the blocks 1-100, 101-200 and 201-250, so a difference is narrowed
// down to a hundred lines at most.
constexpr std::size_t BlockLines = 100;

// The 64-bit FNV-1a hash, whose products wrap modulo 2^64. The recorded transcripts hold its
// values, so any change here makes them all differ.
std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // Plain char may be signed; without the cast a byte above 127 would be widened with its
        // sign and give another hash on such platforms.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

// Leading zeros are not written, so the text may be shorter than 16 digits.
std::string Hex(std::uint64_t value) {
    std::ostringstream out;
    out << std::hex << value;
    return out.str();
}

// The search goes on behind the inserted text, so a replacement that itself contains from is not
// replaced again. from must not be empty, since an empty string is found at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
}

// A newline at the very end starts no further line, and an empty text gives no lines. Texts that
// differ only in that last newline therefore give the same list; AddText tells them apart by its
// byte count and hash.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A transcript line and, for a hash, the lines it stands for (shown when it differs).
struct Entry {
    // Only this part is recorded and compared.
    std::string Line;
    // Empty for a line that already shows its own text.
    std::string Detail;
};

// Writes up to 40 lines one by one under their numbers, and from 41 lines on a hash for each
// block, followed by the last line in full. The closing summary covers the raw bytes, so it also
// notices what splitting into lines loses.
void AddText(std::vector<Entry>& out, const std::string& label, const std::string& text) {
    const std::vector<std::string> lines = Lines(text);
    if (lines.size() <= VerbatimLines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out.push_back({label + " " + std::to_string(i + 1) + ": " + lines[i], ""});
        }
    } else {
        for (std::size_t first = 0; first < lines.size(); first += BlockLines) {
            // The last block ends with the text, so it may be shorter than the others.
            const std::size_t end = std::min(first + BlockLines, lines.size());
            std::string block;
            for (std::size_t i = first; i < end; ++i) {
                block += lines[i] + "\n";
            }
            // Lines are numbered from 1 for the reader: first = 100 becomes 101-200. The block
            // itself goes along as the detail to show on a difference.
            out.push_back({label + " " + std::to_string(first + 1) + "-" + std::to_string(end) +
                               ": fnv " + Hex(Fnv1a(block)),
                           block});
        }
        out.push_back({label + " last: " + lines.back(), ""});
    }
    // Last, so that a difference is first met where it can be shown.
    out.push_back({label + ": " + std::to_string(lines.size()) + " lines, " +
                       std::to_string(text.size()) + " bytes, fnv " + Hex(Fnv1a(text)),
                   ""});
}

// Reads four bytes with the lowest first, whatever the byte order of the machine: 01 02 00 00
// gives 513. The caller must make sure that at + 4 lies within bytes.
std::int32_t Int32At(const std::string& bytes, std::size_t at) {
    std::uint32_t bits = 0;
    // Starts with the highest byte, so each step shifts what was read so far up by eight bits. The
    // work is done unsigned and turned into a signed number at the end.
    for (int k = 3; k >= 0; --k) {
        bits = bits << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    }
    return static_cast<std::int32_t>(bits);
}

// Numbers that follow one another from at, four bytes apart, with single spaces between them and
// none in front.
std::string Int32s(const std::string& bytes, std::size_t at, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += (i ? " " : "") + std::to_string(Int32At(bytes, at + 4 * i));
    }
    return text;
}

// The tail after the board's totals: names verbatim, forts, and whether the checksum holds.
void AddSavedTail(std::vector<Entry>& out, const std::string& label, const std::string& bytes,
                  std::size_t layout, std::size_t seats) {
    const std::string tail = bytes.substr(layout);
    std::string text = label + " tail: " + std::to_string(tail.size()) + " bytes";
    // Sixteen bytes are the least a tail can have: tag, version, number of forts and checksum,
    // four bytes each.
    if (tail.size() < 16 || tail.compare(0, 4, "QVTL") != 0) {
        out.push_back({text + ", no tag", ""});
        return;
    }
    text += ", version " + std::to_string(Int32At(tail, 4)) + ", names";
    // The names begin behind the tag and the version.
    std::size_t at = 8;
    // The bound makes sure that the four bytes of a name's length are there before they are read.
    for (std::size_t i = 0; i < seats && at + 4 <= tail.size(); ++i) {
        // A negative length counts as 0, so it cannot turn into a huge unsigned number.
        const auto length = static_cast<std::size_t>(std::max(0, Int32At(tail, at)));
        text += " '" + tail.substr(at + 4, length) + "'";
        // A name is filled up to a multiple of four bytes: length 5 takes 8, and with the length
        // field at moves on by 12.
        at += 4 + (length + 3) / 4 * 4;
    }
    // The number of forts and the checksum still have to fit. This also stops a tail whose name
    // lengths lead past its end.
    if (at + 8 > tail.size()) {
        out.push_back({text + ", cut short", ""});
        return;
    }
    const auto forts = static_cast<std::size_t>(std::max(0, Int32At(tail, at)));
    text += ", forts " + std::to_string(forts);
    // Pair k starts at at + 4 + 8 * k and ends eight bytes later. A count larger than the tail can
    // hold stops the loop at the end of the bytes, while the count itself is still reported as
    // stored.
    for (std::size_t k = 0; k < forts && at + 12 + 8 * k <= tail.size(); ++k) {
        text += " " + Int32s(tail, at + 4 + 8 * k, 2);
    }
    // A CRC-32 taken bit by bit, lowest bit first, starting from all ones and inverted at the end.
    // It runs over the whole file except its last four bytes, where the stored value lies, so it
    // covers the game's layout as well as the tail.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t k = 0; k < bytes.size() - 4; ++k) {
        crc ^= static_cast<unsigned char>(bytes[k]);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    const bool sealed =
        (crc ^ 0xFFFFFFFFu) == static_cast<std::uint32_t>(Int32At(bytes, bytes.size() - 4));
    out.push_back({text + ", checksum " + (sealed ? "holds" : "wrong"), ""});
}

// A saved game by its parts, so that a difference names the part it lies in. The design's
// layout comes first and is summed up on its own, so that a tail after it shows as added lines.
void AddSavedGame(std::vector<Entry>& out, const std::string& label, const std::string& bytes) {
    // Until the header proves otherwise, the whole file counts as layout, so a file with unusable
    // sizes is still summed up by its length and hash.
    std::int64_t layout = static_cast<std::int64_t>(bytes.size());
    std::int64_t h = 0, w = 0, n = 0;
    if (bytes.size() >= 32) {
        h = Int32At(bytes, 4);
        w = Int32At(bytes, 8);
        n = Int32At(bytes, 24);
        // The 92 fixed bytes are 32 of header, 8 in front of each of three layers and 36 of
        // totals. A seat adds 20 and a cell 4 in each layer: two seats on 24 x 20 give 92 + 40 +
        // 5760 = 5892. Anything beyond that is the tail.
        if (n >= 0 && n <= 4 && w >= 0 && h >= 0 && 92 + 20 * n + 12 * w * h < layout) {
            layout = 92 + 20 * n + 12 * w * h;
        }
    }
    // The hash stops at the end of the layout, so a change in the tail alone leaves this line as
    // it was.
    const std::string_view head =
        std::string_view(bytes).substr(0, static_cast<std::size_t>(layout));
    out.push_back(
        {label + ": " + std::to_string(head.size()) + " bytes, fnv " + Hex(Fnv1a(head)), ""});
    // Without a full header there are no fields to name; the length and hash above are all that is
    // reported.
    if (bytes.size() < 32) {
        return;
    }
    out.push_back({label + " header (turn height width state selx sely seats current): " +
                       Int32s(bytes, 0, 8),
                   ""});
    // A file exactly as long as its layout passes here and has no tail. A shorter one stops,
    // because the reads below would run past its end.
    if (n < 0 || n > 4 || w < 0 || h < 0 ||
        static_cast<std::int64_t>(bytes.size()) < 92 + 20 * n + 12 * w * h) {
        return;
    }
    const auto seats = static_cast<std::size_t>(n);
    // One layer is eight bytes followed by four for each cell, so 24 x 20 takes 1928.
    const auto layer = static_cast<std::size_t>(8 + 4 * w * h);
    for (std::size_t i = 0; i < seats; ++i) {
        out.push_back({label + " seat " + std::to_string(i) +
                           " (type index colour x y): " + Int32s(bytes, 32 + 20 * i, 5),
                       ""});
    }
    const std::size_t board = 32 + 20 * seats;
    const char* layers[] = {"owners", "units", "terrain"};
    for (std::size_t i = 0; i < 3; ++i) {
        // The eight bytes in front of the cells are hashed with them.
        out.push_back({label + " " + layers[i] + ": fnv " +
                           Hex(Fnv1a(std::string_view(bytes).substr(board + i * layer, layer))),
                       ""});
    }
    // The nine numbers end exactly where the layout ends, as 3 * layer + 36 completes the sum
    // above.
    out.push_back(
        {label + " totals (land cells, units, land): " + Int32s(bytes, board + 3 * layer, 9), ""});
    if (bytes.size() > static_cast<std::size_t>(layout)) {
        AddSavedTail(out, label, bytes, static_cast<std::size_t>(layout), seats);
    }
}

// The value after option in args, or empty.
std::vector<std::string> OptionValues(const std::string& args, const std::string& option) {
    std::vector<std::string> values;
    std::istringstream in(args);
    for (std::string word; in >> word;) {
        // Reading into word again takes the value off the stream, so it is not looked at as an
        // option itself. Only the form with a space is found, and a value ends at the first white
        // space, so cases must write --log and --save that way.
        if (word == option && in >> word) {
            values.push_back(word);
        }
    }
    return values;
}

// Fills in the paths, runs the program, and then reads the files its options named, so the list of
// files follows from the arguments and needs no upkeep.
std::vector<Entry> Transcribe(const GoldenCase& c, const std::filesystem::path& dir,
                              const std::string& seeds) {
    std::string args = c.Args;
    ReplaceAll(args, "$DIR", dir.string());
    ReplaceAll(args, "$SEEDS", seeds);
    const SimResult run = RunSim(dir, args);
    // Puts the placeholders back into anything that may quote a path; otherwise the name of the
    // test folder would end up in the recording.
    const auto hide = [&](std::string text) {
        ReplaceAll(text, dir.string(), "$DIR");
        ReplaceAll(text, seeds, "$SEEDS");
        return text;
    };

    std::vector<Entry> out;
    // The leading "== " marks where a case begins; the comparison splits the recorded file at
    // these marks.
    out.push_back({"== " + std::string(c.Name) + ": " + c.Args, ""});
    out.push_back({"status: " + std::to_string(run.Status), ""});
    AddText(out, "stderr", hide(run.Err));
    AddText(out, "stdout", hide(run.Out));
    for (const std::string& log : OptionValues(args, "--log")) {
        // A dash is no file to read back.
        if (log != "-") {
            AddText(out, "log " + hide(log), Slurp(log));
        }
    }
    for (const std::string& save : OptionValues(args, "--save")) {
        AddSavedGame(out, "save " + hide(save), Slurp(save));
    }
    return out;
}

// Details are left out, so the recorded file holds exactly the lines that are compared later.
std::string Join(const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& entry : entries) {
        text += entry.Line + "\n";
    }
    return text;
}

TEST(GoldenRuns, EveryCaseGivesTheRecordedLogsSavesAndResults) {
    const std::filesystem::path dir = FreshTestFolder("qv-golden-");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the case that loads it runs.
    std::ofstream(dir / "not-a-game.QVG", std::ios::binary) << "not a game";
    const std::string seeds = std::string(QV_SOURCE_DIR) + "/fuzz/seeds";
    const std::filesystem::path goldenPath =
        std::string(QV_SOURCE_DIR) + "/tests/sim/golden/runs.txt";

    std::vector<std::vector<Entry>> transcripts;
    // Every case runs before anything is compared, so an early difference does not take away the
    // saved games that later cases load.
    for (const GoldenCase& c : Cases) {
        transcripts.push_back(Transcribe(c, dir, seeds));
    }
    // The transcripts already hold what the files said, so the folder can go before any check ends
    // the test.
    std::filesystem::remove_all(dir);

    // Being set is enough, whatever the value.
    if (std::getenv("QV_GOLDEN_RECORD") != nullptr) {
        std::ofstream golden(goldenPath, std::ios::binary | std::ios::trunc);
        for (const auto& transcript : transcripts) {
            golden << Join(transcript);
        }
        ASSERT_TRUE(golden.good()) << "cannot write " << goldenPath;
        // Ends the test as skipped, so a run that recorded is not mistaken for one that compared.
        GTEST_SKIP() << "recorded " << goldenPath;
    }

    const std::vector<std::string> expected = Lines(Slurp(goldenPath));
    ASSERT_FALSE(expected.empty()) << "no recorded runs in " << goldenPath;
    std::size_t at = 0;
    for (std::size_t k = 0; k < transcripts.size(); ++k) {
        const std::vector<Entry>& got = transcripts[k];
        // Each case is compared on its own, so one difference does not hide the others.
        std::size_t end = at + 1;
        // The search begins behind the case's own heading. Giving rfind the position 0 makes it a
        // test of how the line begins.
        while (end < expected.size() && expected[end].rfind("== ", 0) != 0) {
            ++end;
        }
        // Cases are matched with the recording by position, not by name. When the recording has
        // fewer cases, at lies past its end; the clamping then gives an empty list and each line
        // shows as missing.
        const std::vector<std::string> want(
            expected.begin() + static_cast<long>(std::min(at, expected.size())),
            expected.begin() + static_cast<long>(std::min(end, expected.size())));
        at = end;
        // Going up to the longer of the two also reports lines that were added or have gone.
        for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
            const std::string wanted = i < want.size() ? want[i] : "(nothing)";
            const std::string line = i < got.size() ? got[i].Line : "(nothing)";
            if (wanted != line) {
                ADD_FAILURE() << "case " << Cases[k].Name << " (" << Cases[k].Args
                              << ") differs from the recording at its line " << i + 1
                              << "\n  recorded: " << wanted << "\n  now:      " << line
                              << (i < got.size() && !got[i].Detail.empty()
                                      ? "\n  the lines now:\n" + got[i].Detail
                                      : "");
                // The lines after a first difference often differ because of it, so only the first
                // is reported for each case.
                break;
            }
        }
    }
}

}  // namespace
