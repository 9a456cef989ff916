// The terminal's character set on a pseudo-terminal: every program shows
// its questions in the set the locale names and reads typed Cyrillic back
// from it, while files and pipes keep the code page bytes; and no byte of a
// file name reaches the terminal as a control character through a message.
// The texts in each set come from the C library's converter, not from the
// programs' own tables.
#include <iconv.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/cp866.hpp"
#include "tests/faults/programs.hpp"
#include "tests/faults/terminal_steps.hpp"
#include "tests/harness/pipe_run.hpp"
#include "tests/harness/pty_session.hpp"
#include "tests/harness/temp_dir.hpp"
#include "tests/support/program_facts.hpp"

namespace faults {
namespace {

namespace harness = sarnic::harness;

// A code page text in the set `to` as the C library converts it; without a
// set (one the programs do not know), every character beyond ASCII is "?".
std::string converted(std::string_view cp866, const char* to) {
    std::string out;
    if (to == nullptr) {
        for (const char c : cp866) out.push_back(static_cast<unsigned char>(c) < 0x80 ? c : '?');
        return out;
    }
    iconv_t cd = iconv_open(to, "CP866");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << to;
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;
    std::string in(cp866);
    out.resize(in.size() * 4);
    char* in_ptr = in.data();
    char* out_ptr = out.data();
    size_t in_left = in.size(), out_left = out.size();
    EXPECT_NE(iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left), static_cast<size_t>(-1)) << to;
    iconv_close(cd);
    out.resize(out.size() - out_left);
    return out;
}

std::string without_trailing_blank(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string digits_of(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    return line.substr(first, line.find('\r') - first);
}

bool waits_for_a_key(const Program& p) { return &p == &sarnic2 || &p == &sarnic4; }

TEST(TerminalCharset, EachLocaleShowsTheQuestionsAndReadsTypedCyrillicInItsSet) {
    const struct {
        const char* lang;       // nullptr: no locale variable set
        const char* converter;  // the set the terminal shows (nullptr: ASCII alone)
    } locales[] = {
        {nullptr, "UTF-8"},
        {"C", "UTF-8"},
        {"POSIX", "UTF-8"},
        {"ru_RU.UTF-8", "UTF-8"},
        {"ru_RU.KOI8-R", "KOI8-R"},
        {"ru_RU.koi8r", "KOI8-R"},
        {"uk_UA.KOI8-U", "KOI8-U"},
        {"ru_RU.CP1251", "CP1251"},
        {"ru_RU.cp1251", "CP1251"},
        {"ru_RU.ISO-8859-5", "ISO-8859-5"},
        {"ru_RU.iso88595", "ISO-8859-5"},
        {"ru_RU", "ISO-8859-5"},
        {"ru_RU.CP866", "CP866"},
        {"ru_RU.IBM866", "CP866"},
        {"en_US.ISO-8859-1", nullptr},
    };
    const std::string cyrillic_name(platform::cp866::encode("ф.txt"));
    for (const Program* program : all_programs) {
        const Program& p = *program;
        for (const auto& l : locales) {
            SCOPED_TRACE(std::string(p.name) + " with LANG=" + (l.lang ? l.lang : "(not set)"));
            harness::Command command{p.path, {}, {}, {}};
            command.env = {{"LANG", l.lang ? std::optional<std::string>(l.lang) : std::nullopt}};
            // sarnic2's answers hold ASCII alone; the others take the name
            // in the terminal's set and give it to the system in that set.
            // A character the set is not known to hold reaches the system
            // as the terminal echoed it from sarnic1 and sarnic3; sarnic4's
            // editor neither stores nor echoes it.
            const bool ascii_only = &p == &sarnic2;
            const std::string typed =
                ascii_only ? "e.txt" : (l.converter ? converted(cyrillic_name, l.converter) : "\xE4.txt");
            const std::string file = ascii_only ? "E.TXT" : (l.converter || &p != &sarnic4 ? typed : ".txt");
            {
                harness::TempDir dir;
                command.cwd = dir.path();
                harness::PtyOptions options;
                options.utf8 = l.converter != nullptr && std::string_view(l.converter) == "UTF-8";
                harness::PtySession session(command, options);
                const std::vector<std::string> answers = short_run(p, typed);
                for (std::size_t i = 0; i < answers.size(); ++i) {
                    ASSERT_TRUE(session.wait_for_bytes(converted(without_trailing_blank(p.prompts[i]), l.converter),
                                                       session.transcript().size()));
                    session.send(answers[i] + "\r");
                }
                if (waits_for_a_key(p)) {
                    ASSERT_TRUE(session.wait_for_bytes(digits_of(p.file_lines.back())));
                    session.send("\r");
                }
                EXPECT_EQ(session.wait_exit(), harness::ExitStatus::exited(0));
                expect_files(dir, {{file, file_lines(p, p.file_lines.size())}});
            }
            // Pipes get the code page bytes whatever the locale.
            harness::TempDir dir;
            command.cwd = dir.path();
            const auto piped = harness::PipeRun::run(command, short_run_input(p, "e.txt"));
            EXPECT_EQ(piped.status, harness::ExitStatus::exited(0));
            EXPECT_NE(piped.out.find(asked(p, {p.answers[0]})), std::string::npos);
        }
    }
}

TEST(TerminalCharset, NoByteOfANameReachesTheTerminalAsAControl) {
    struct Case {
        const Program* program;
        std::string typed;  // at the keyboard (Ctrl-V before a byte the terminal would act on)
        std::vector<std::string> argument;
        std::string name;   // the bytes of the name, which the terminal must never receive
        std::string shown;  // the name in the report as the screen shows it (code page)
    };
    const std::string f(platform::cp866::encode("ф"));
    const Case cases[] = {
        // clang-format off
        {&sarnic1, "\x1b]2;PWNED\x07/x", {}, "\x1b]2;PWNED\x07/x", "?]2;PWNED?/x"},         // retitles the window
        {&sarnic1, "\x1b[2J/x", {}, "\x1b[2J/x", "?[2J/x"},                                 // clears it
        {&sarnic1, "\x1b]52;c;cHduZWQ=\x07/x", {}, "\x1b]52;c;cHduZWQ=\x07/x", "?]52;c;cHduZWQ=?/x"},  // the clipboard
        {&sarnic1, "\x1b]0;cut/x", {}, "\x1b]0;cut/x", "?]0;cut/x"},                        // swallows what follows
        {&sarnic1, "a\x16\x7f\b\x01/x", {}, "a\x7f\b\x01/x", "a??" "?/x"},
        {&sarnic1, "\xD1\x84\x1b[31m/x", {}, "\x1b[31m/x", f + "?[31m/x"},                 // letters stay
        {&sarnic3, "\x1b]2;PWNED\x07/x", {}, "\x1b]2;PWNED\x07/x", "?]2;PWNED?/x"},
        {&sarnic3, "\x1b]0;cut/x", {}, "\x1b]0;cut/x", "?]0;cut/x"},
        {&sarnic3, "\x16\ra\x16\x7f\b/x", {}, "\ra\x7f\b/x", "?a?" "?/x"},
        {&sarnic3, "", {"\x1b]2;PWNED\x07/x"}, "\x1b]2;PWNED\x07/x", "?]2;PWNED?/x"},    // from the command line
        {&sarnic3, "", {"\xC2\x9B" "2J/x"}, "\xC2\x9B" "2J/x", "?2J/x"},                   // a C1 control in UTF-8
        {&sarnic3, "", {"\x9B" "2J/x"}, "\x9B" "2J/x", "?2J/x"},                           // no UTF-8 at all
        {&sarnic3, "", {"\xD1\x84\x1b[2J/x"}, "\x1b[2J/x", f + "?[2J/x"},
        // clang-format on
    };
    for (const Case& c : cases) {
        const Program& p = *c.program;
        SCOPED_TRACE(std::string(p.name) + " " + testing::PrintToString(c.name));
        harness::TempDir dir;
        harness::PtySession session(harness::Command{p.path, c.argument, dir.path(), {}});
        ASSERT_TRUE(answer(session, p, short_run(p, c.typed)));
        const bool sarnic1_run = &p == &sarnic1;
        EXPECT_EQ(session.wait_exit(), sarnic1_run ? harness::ExitStatus::exited(facts::sarnic1_file_failure_exit)
                                                   : harness::ExitStatus::exited(facts::sarnic3_error_exit));
        const std::string report = sarnic1_run ? facts::sarnic1_file_report(c.shown, "No such file or directory")
                                               : facts::sarnic3_report_line(facts::path_not_found, c.shown);
        EXPECT_TRUE(session.screen().contains(on_screen(report))) << session.dump();
        EXPECT_EQ(session.transcript().find(c.name), std::string::npos) << testing::PrintToString(session.transcript());
        expect_files(dir, {});
    }
    // The key dialogues echo no control: answers piped in while the
    // terminal shows the screen.
    for (const Program* program : {&sarnic2, &sarnic4}) {
        for (const std::string name : {"\x1b]2;PWNED\x07/x", "n\x07\x1b[2Jo/x"}) {
            const Program& p = *program;
            SCOPED_TRACE(std::string(p.name) + " " + testing::PrintToString(name));
            harness::TempDir dir;
            dir.write("answers", short_run_input(p, name));
            harness::PtyOptions options;
            options.stdin_file = dir / "answers";
            harness::PtySession session(harness::Command{p.path, {}, dir.path(), {}}, options);
            EXPECT_EQ(session.wait_exit(),
                      &p == &sarnic2 ? harness::ExitStatus::exited(0) : harness::ExitStatus::exited(3));
            EXPECT_EQ(session.transcript().find("PWNED\x07"), std::string::npos);
            EXPECT_EQ(session.transcript().find("\x07"), std::string::npos);
            EXPECT_EQ(session.transcript().find("[2Jo/x"), std::string::npos);
        }
    }
    // Files and pipes get the name's bytes as they are.
    harness::TempDir dir;
    const std::string name = "\x1b]2;PWNED\x07/x";
    const auto sarnic1_piped =
        harness::PipeRun::run(harness::Command{sarnic1.path, {}, dir.path(), {}}, short_run_input(sarnic1, name));
    EXPECT_NE(sarnic1_piped.out.find(facts::sarnic1_file_report(name, "No such file or directory")), std::string::npos);
    const auto sarnic3_piped =
        harness::PipeRun::run(harness::Command{sarnic3.path, {name}, dir.path(), {}}, short_run_input(sarnic3, ""));
    EXPECT_NE(sarnic3_piped.err.find(facts::sarnic3_report_line(facts::path_not_found, name)), std::string::npos);
}

// The file carries the name as the terminal echoed it: a byte of no
// character, a broken sequence and a character the code page lacks, typed
// in a name, reach the system as they were typed.
TEST(TerminalCharset, ATypedNameReachesTheSystemAsTheTerminalEchoedIt) {
    const std::string names[] = {
        // clang-format off
        "ab\xC0\xAF" "cd.txt",  // an overlong form
        "\x9B" "2.txt",          // a continuation byte without its lead
        "\xD0" "x.txt",          // a lead cut short
        "e.txt\xD1",            // a lead cut short by the line end
        "\xC3\xA4.txt",          // a letter the code page lacks
        "\xC0\xAF",              // nothing else
        // clang-format on
    };
    for (const Program* program : {&sarnic1, &sarnic3}) {
        const Program& p = *program;
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(p.name) + " " + testing::PrintToString(name));
            harness::TempDir dir;
            harness::PtySession session(harness::Command{p.path, {}, dir.path(), {}});
            ASSERT_TRUE(answer(session, p, short_run(p, name)));
            EXPECT_EQ(session.wait_exit(), harness::ExitStatus::exited(0));
            expect_files(dir, {{name, file_lines(p, p.file_lines.size())}});
        }
    }
    // So does a name sarnic3 asks for again after a blank answer.
    const std::string name = "ab\xC0\xAFxy.txt";
    harness::TempDir dir;
    harness::PtySession session(harness::Command{sarnic3.path, {}, dir.path(), {}});
    ASSERT_TRUE(answer(session, sarnic3, short_run(sarnic3, " ")));
    ASSERT_TRUE(session.wait_for("File name missing or blank"));
    session.send(" " + name + " \r");
    EXPECT_EQ(session.wait_exit(), harness::ExitStatus::exited(0));
    expect_files(dir, {{name, file_lines(sarnic3, sarnic3.file_lines.size())}});
}

// The unknown-option line shows the word by the rule of names: on a
// terminal every control (C0, DEL, C1) and every byte of no character is
// "?", letters stay; standard error on a pipe gets the word's bytes (the
// options' own tests).
TEST(TerminalCharset, NoByteOfAnOptionWordReachesTheTerminalAsAControl) {
    const struct {
        std::string word;
        std::string shown;  // in the message, as the UTF-8 terminal gets it
    } cases[] = {
        // clang-format off
        {"--\x1b]2;PWNED\x07", "--?]2;PWNED?"},            // retitles the window
        {"--\x1b]52;c;cHduZWQ=\x07", "--?]52;c;cHduZWQ=?"},  // sets the clipboard
        {"--\x1b[2J", "--?[2J"},                            // clears the screen
        {"--a\x07\x7f", "--a??"},                           // BEL, DEL
        {"--\xC2\x9B" "2J", "--?2J"},                        // a C1 control in UTF-8
        {"--\x9B" "2J", "--?2J"},                             // the C1 byte itself: no UTF-8
        {"--\xC0\xAF" "x", "--??x"},                          // an overlong form
        {"--\xD1\x84\x1b[31m", "--\xD1\x84?[31m"},            // a letter stays
        {"-\x1b", "-?"},                                     // a short option
        // clang-format on
    };
    for (const Program* program : all_programs) {
        for (const auto& c : cases) {
            const std::string name = program->name;
            SCOPED_TRACE(name + " " + testing::PrintToString(c.word));
            harness::TempDir dir;
            harness::PtySession session(harness::Command{program->path, {c.word}, dir.path(), {}});
            EXPECT_EQ(session.wait_exit(), harness::ExitStatus::exited(2));
            EXPECT_EQ(session.transcript(),
                      name + ": unknown option '" + c.shown + "'; '" + name + " --help' lists the options\r\n");
            expect_files(dir, {});
        }
    }
}

}  // namespace
}  // namespace faults
