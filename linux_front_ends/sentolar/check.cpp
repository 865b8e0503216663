// sentolar --check [FILE]: the configuration read as a run reads it (the program's own reader,
// through the same PC), its thirteen items shown with their bytes made visible, the quotes file
// looked through, and the bulletin's folder tried for writing, all without writing a byte. It
// ends as a run would: 0 when a run would write the bulletin, 1 or 2 when it would fail.
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "sentolar_front_end.h"
#include "generator/configuration.h"
#include "generator/driver.h"
#include "generator/quotes.h"
#include "generator/run_rules.h"
#include "generator/run_values.h"
#include "host_common/terminal_text.h"
#include "item_layout.h"
#include "platform/host_pc/machine/front_end.h"
#include "platform/pc.h"

using namespace host::dos;
using namespace host::machine;

namespace sentolar_host {
namespace {

// Every line shows names and texts from the user's files: none reaches the terminal raw.
void Print(const std::string& line) { fputs((terminal_text::Safe(line) + "\n").c_str(), stdout); }

std::string Quoted(const std::string& bytes) {
    std::string out = "\"";
    for (char c : bytes) {
        uint8_t byte = uint8_t(c);
        char escape[8];
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += c;
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 32 || byte == 127) {
            snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        } else {
            out += AsBoardShowsIt(std::string(1, c));
        }
    }
    return out + "\"";
}

std::string Plural(int count, const char* one, const char* more) {
    return std::to_string(count) + " " + (count == 1 ? one : more);
}

// What the layout of an item says that its value does not show.
std::string LayoutNotes(int item, const std::string& value, const ItemLayout* layout) {
    std::string notes;
    auto add = [&notes](const std::string& note) { notes += (notes.empty() ? "" : "; ") + note; };
    if (layout != nullptr) {
        if (layout->first_line != item) add("from line " + std::to_string(layout->first_line));
        if (layout->quoted) add(layout->last_line > layout->first_line
                                    ? "quoted, over lines " + std::to_string(layout->first_line) + "-" +
                                          std::to_string(layout->last_line)
                                    : "quoted");
        if (layout->end == ItemLayout::End::Comma) add("ended by a comma, so the next item comes from the same line");
        if (layout->end == ItemLayout::End::TextAfterQuote) add("text after the closing quote is the next item");
        if (layout->end == ItemLayout::End::EndMark) add("byte 26 after it ends the file");
        if (layout->tabs_dropped > 0) add(Plural(layout->tabs_dropped, "tab", "tabs") + " dropped");
        if (layout->line_feeds_dropped > 0)
            add(Plural(layout->line_feeds_dropped, "line feed", "line feeds") + " dropped (Linux line ends?)");
    }
    size_t last_other = value.find_last_not_of(' ');
    size_t trailing = last_other == std::string::npos ? 0 : value.size() - last_other - 1;
    if (trailing > 0) add(Plural(int(trailing), "trailing blank", "trailing blanks") + " kept");
    return notes;
}

void ShowItems(const RunStory& story, bool stopped) {
    std::string configuration = story.configuration_file;
    std::string bytes;
    ReadDosFile(configuration, bytes);
    std::vector<ItemLayout> layout = LayOutItems(bytes, kConfigurationItems);
    Print("Configuration file " + AsBoardShowsIt(configuration) + " (" + HostPathOfDosName(configuration) + "):");
    for (int item = 1; item <= int(story.items.size()); ++item) {
        const std::string& value = story.Item(item);
        char head[80];
        const ConfigurationItemName& names = kItemNames[item - 1];
        snprintf(head, sizeof head, "  %2d %-16s %-33s ", item, names.name, names.meaning);
        std::string row = head + Quoted(value);
        if (item == kItemDateStyle)
            row += IsEnglishDateStyle(value.data(), value.size()) ? " (English)" : " (German)";
        Print(row);
        std::string notes = LayoutNotes(item, value, item <= int(layout.size()) ? &layout[size_t(item - 1)] : nullptr);
        if (!notes.empty()) Print("       " + notes);
    }
    int missing = int(story.items.size()) + 1;
    if (stopped && missing <= kConfigurationItems && ErrorNumber == 62) {
        char head[80];
        snprintf(head, sizeof head, "  %2d %-16s ", missing, kItemNames[missing - 1].name);
        Print(std::string(head) + "missing: the file ends before it");
    }
    if (HasLinuxLineEnds(bytes)) Print("  " + HintForLinuxLineEnds(false, ShellNameOf(configuration, WorkingFolder())));
}

[[noreturn]] void FinishCheck(int status, const RunStory& story) {
    Print(status == 0 ? "sentolar --check: a run would write the bulletin (exit code 0)"
                      : "sentolar --check: a run would fail (exit code " + std::to_string(status) + ")");
    fflush(stdout);
    if (status != 0) SayOnStderr(ExplainRun(story, status, WorkingFolder()));
    exit(status);
}

// The run as its notes tell it so far.
[[noreturn]] void FinishCheck(int status) { FinishCheck(status, GatherRunStory()); }

// Any error the program's own steps raise ends the check as it would end the run.
void CheckTrap() {
    if (ProgramPlace == kStepConfiguration) ShowItems(GatherRunStory(), true);
    FinishCheck(ExitCodeOfError(ErrorNumber));
}

struct QuotesSurvey {
    int32_t count = 0;
    int32_t longest = 0;
    std::vector<int32_t> too_long;  // line numbers
    std::string first_too_long;
    std::vector<int32_t> utf8;
    std::string first_utf8;
};

// Every line as the second pass of a run reads it.
QuotesSurvey SurveyQuotes(const Text& quotes_file) {
    QuotesSurvey survey;
    OpenFile(2, quotes_file, FileMode::Input);
    while (!AtEndOfFile(2)) {
        Text line = ReadLine(2);
        std::string bytes = BytesOf(line);
        ++survey.count;
        if (line.Length() > survey.longest) survey.longest = line.Length();
        if (line.Length() > kLongestQuote) {
            if (survey.too_long.empty()) survey.first_too_long = bytes;
            survey.too_long.push_back(survey.count);
        }
        if (IsUtf8BeyondAscii(bytes)) {
            if (survey.utf8.empty()) survey.first_utf8 = bytes;
            survey.utf8.push_back(survey.count);
        }
    }
    CloseFile(2);
    return survey;
}

std::string LineList(const std::vector<int32_t>& lines) {
    std::string list;
    for (size_t i = 0; i < lines.size() && i < 5; ++i) list += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    if (lines.size() > 5) list += " and " + std::to_string(lines.size() - 5) + " more";
    return list;
}

QuotesSurvey ShowQuotes(const RunValues& values) {
    std::string name = BytesOf(values.QuoteFileName);
    QuotesSurvey survey = SurveyQuotes(values.QuoteFileName);
    std::string shell_name = ShellNameOf(name, WorkingFolder());
    Print("Quotes file " + AsBoardShowsIt(name) + " (" + host::machine::HostPathOfDosName(name) + "): " +
          Plural(survey.count, "quote", "quotes") + ", the longest " +
          Plural(survey.longest, "character", "characters"));
    if (survey.count == 0) Print("  no quote: the bulletin's quote line stays empty");
    if (!survey.too_long.empty())
        Print("  too long to be chosen (more than 79 characters), a run that picks one fails with error 5: " +
              std::string(survey.too_long.size() == 1 ? "line " : "lines ") + LineList(survey.too_long));
    if (FileHasLinuxLineEnds(name)) Print("  " + HintForLinuxLineEnds(true, shell_name));
    if (!survey.utf8.empty()) {
        Print("  UTF-8 text in " + std::string(survey.utf8.size() == 1 ? "line " : "lines ") + LineList(survey.utf8));
        Print("  " + HintForUtf8Quote(survey.utf8.front(), survey.first_utf8, shell_name));
    }
    return survey;
}

// A run that picks the first quote that is too long fails with error 5: the check ends as it.
// The account is that of the run that picks it: the story as far as the check got, with that
// quote chosen and error 5 raised while fetching it.
[[noreturn]] void FailForLongQuote(const QuotesSurvey& survey) {
    RunStory story = GatherRunStory();
    story.quote_index = survey.too_long.front();
    story.quote = survey.first_too_long;
    story.errors.push_back({5, kStepFetchQuote, true});
    FinishCheck(ExitCodeOfError(5), story);
}

// The bulletin's drive, folder and name taken as a run takes them, and writing tried without a
// byte of the bulletin written: what would stop the run stops the check.
void ShowBulletin(const RunValues& values) {
    ChangeDrive(values.OutputDirectory);
    ChangeDirectory(values.OutputDirectory);
    std::string file = BytesOf(values.OutputFileName);
    std::string directory = BytesOf(values.OutputDirectory);
    if (file.empty() || HasWildcard(file.c_str())) RaiseError(64);
    std::string path = host::machine::HostPathOfDosName(file);
    if (path.empty()) RaiseError(file[0] == ' ' ? 53 : 76);  // DOS finds no name that starts with a blank
    DosFindResult found{};
    bool exists = DosFindFirst(file.c_str(), kDosAttrHidden | kDosAttrSystem | kDosAttrDirectory, found) == 0;
    if (exists && (found.attributes & (kDosAttrReadOnly | kDosAttrDirectory)) != 0) RaiseError(75);
    std::string note = TryOutputLikeTheRun(file, path);
    Print("Bulletin " + AsBoardShowsIt(directory + "\\" + file) + " (" + path + "): its folder can be written" +
          (exists ? "; the file is there and would be replaced" : "; the file would be new"));
    if (!note.empty()) Print("  " + note);
}

}  // namespace

namespace {

std::string check_tail;
QuotesSurvey survey;

Text CheckTail() { return Text(check_tail.data(), int32_t(check_tail.size())); }

void CheckConfigurationMissing(RunValues&) { FinishCheck(kExitConfigurationMissing); }

// What the check shows between the run's steps.
void AfterCheckedStep(uint16_t step, RunValues& values) {
    switch (step) {
    case kStepExistenceTest: SetErrorHandler(CheckTrap); break;
    case kStepConfiguration: ShowItems(GatherRunStory(), false); break;
    case kStepCountQuotes: survey = ShowQuotes(values); break;
    }
}

// Stopped before the bulletin: the bulletin's place tried, and the end as the run would end.
void FinishChecking(RunValues& values) {
    ShowBulletin(values);
    if (!survey.too_long.empty()) FailForLongQuote(survey);
    FinishCheck(kExitWritten);
}

}  // namespace

void RunCheck(const std::string& rest_of_tail) {
    check_tail = rest_of_tail;
    RunWalk walk;
    walk.check = true;
    walk.command_line = CheckTail;
    walk.after_step = AfterCheckedStep;
    walk.configuration_missing = CheckConfigurationMissing;
    walk.finish = FinishChecking;
    WalkRun(walk);
}

}  // namespace sentolar_host
