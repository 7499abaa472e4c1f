// The runner's option table as the README and the manual page show it: checks that their lists
// are the table's, or writes the table's into them (scripts/sync-docs).
// Usage: qv-sim-option-docs check|write FILE...
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/OptionTable.h"

namespace {

struct Format {
    std::string Begin;
    std::string End;
    std::string (*Render)();
};

// Backquoted text in a meaning is literal, as Markdown shows it already.
std::string Markdown() {
    std::string text = "| option | meaning |\n|---|---|\n";
    for (const SimOptionRow& row : SimOptionRows()) {
        std::string names;
        for (const SimOptionName& name : row.Names) {
            if (name.Name.empty()) {
                continue;
            }
            names += names.empty() ? "`" : ", `";
            names += std::string(name.Name) + (name.Value.empty() ? "" : " ") +
                     std::string(name.Value) + "`";
        }
        text += "| " + names + " | " + std::string(row.Meaning) + " |\n";
    }
    return text;
}

// Text for roff: its escape character and minus signs spelt out, backquoted text in bold.
std::string Roff(std::string_view text, bool marks) {
    std::string out;
    bool bold = false;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else if (c == '`' && marks) {
            out += bold ? "\\fR" : "\\fB";
            bold = !bold;
        } else {
            out += c;
        }
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

std::string Manual() {
    std::string text;
    for (const SimOptionRow& row : SimOptionRows()) {
        std::string names;
        for (const SimOptionName& name : row.Names) {
            if (name.Name.empty()) {
                continue;
            }
            names += names.empty() ? "" : ", ";
            names += "\\fB" + Roff(name.Name, false) + "\\fR";
            if (!name.Value.empty()) {
                names += " \\fI" + Roff(name.Value, false) + "\\fR";
            }
        }
        text += ".TP\n" + names + "\n" + Roff(row.Meaning, true) + "\n";
    }
    return text;
}

const Format* FormatOf(const std::string& path) {
    static const Format markdown{
        "<!-- options: made by scripts/sync-docs from the runner's table -->",
        "<!-- end of options -->", Markdown};
    static const Format manual{".\\\" options: made by scripts/sync-docs from the runner's table",
                               ".\\\" end of options", Manual};
    if (path.ends_with(".md")) {
        return &markdown;
    }
    if (path.ends_with(".6") || path.ends_with(".6.in")) {
        return &manual;
    }
    return nullptr;
}

// Splits the file at its marks: what comes before the list (with the opening mark), the list, and
// the rest (from the closing mark on). False when the marks are not there once each, in order.
bool Split(const std::string& text, const Format& format, std::string& head, std::string& list,
           std::string& tail) {
    const std::size_t begin = text.find(format.Begin + "\n");
    if (begin == std::string::npos || text.find(format.Begin, begin + 1) != std::string::npos) {
        return false;
    }
    const std::size_t listStart = begin + format.Begin.size() + 1;
    const std::size_t end = text.find(format.End + "\n", listStart);
    if (end == std::string::npos || text.find(format.End, end + 1) != std::string::npos) {
        return false;
    }
    head = text.substr(0, listStart);
    list = text.substr(listStart, end - listStart);
    tail = text.substr(end);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc < 3 || (mode != "check" && mode != "write")) {
        std::cerr << "usage: qv-sim-option-docs check|write FILE...\n";
        return 2;
    }
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string path = argv[i];
        const Format* format = FormatOf(path);
        std::ifstream in(path, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        std::string head, list, tail;
        if (format == nullptr || !in || !Split(read.str(), *format, head, list, tail)) {
            std::cerr << path << ": no option list between its marks\n";
            return 2;
        }
        const std::string made = format->Render();
        if (list == made) {
            continue;
        }
        if (mode == "write") {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << head << made << tail;
            std::cout << "wrote the options into " << path << "\n";
        } else {
            std::cerr << path
                      << ": the option list is not the runner's table; run scripts/sync-docs."
                      << "\nIt has:\n"
                      << list << "The table makes:\n"
                      << made;
            status = 1;
        }
    }
    return status;
}
