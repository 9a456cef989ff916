// The bytes each program writes to an 80 x 25 terminal for a whole run, set
// against the text the screen shows at the end: its visible characters in
// UTF-8, a line end (CR LF) between rows, and the clearing of the screen when
// the program clears it (cursor home and erase, with the colours of the
// cleared screen when they are not the terminal's own). A program whose
// output scrolled rows away is also set against everything it showed, read
// by replaying its bytes on a screen tall enough that nothing scrolls.
//
//   terminal_bytes SARNIC1 SARNIC2 SARNIC3 SARNIC4
#include "tests/support/program_tests.hpp"

#include <cstdio>
#include <string_view>

#include "tests/harness/screen.hpp"

namespace {

using sarnic::harness::Screen;

struct Run {
    const char* name;
    std::vector<std::string> typed;  // each answer with its Enter, then the final key if any
};

constexpr std::string_view clear_screen = "\x1b[H\x1b[2J";
// The colours of a cleared screen, in the renderer's form "ESC [ 0 ; fg ; bg m".
constexpr std::size_t colour_setting = 10;

// Visible text of rows [0, rows): each row without its trailing blanks, a
// line end between rows, none after the last row that holds anything.
std::size_t visible_bytes(const Screen& screen) {
    std::size_t bytes = 0;
    std::size_t pending_line_ends = 0;
    for (int r = 0; r < screen.rows(); ++r) {
        const std::string row = screen.row(r);
        if (!row.empty()) {
            bytes += 2 * pending_line_ends + row.size();
            pending_line_ends = 0;
        }
        ++pending_line_ends;
    }
    return bytes;
}

std::size_t clearing_bytes(const std::string& transcript, const Screen& screen) {
    if (transcript.find("\x1b[2J") == std::string::npos) return 0;
    const sarnic::harness::Cell corner = screen.cell(screen.rows() - 1, screen.cols() - 1);
    const bool own_colours = corner.fg == Color::terminal_default() && corner.bg == Color::terminal_default();
    return clear_screen.size() + (own_colours ? 0 : colour_setting);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: terminal_bytes SARNIC1 SARNIC2 SARNIC3 SARNIC4\n");
        return 2;
    }
    const std::vector<Run> runs = {
        // sarnic1 reads a word for the file name, past empty lines: the end
        // of the input (Ctrl-D) is its answer for no file, as in a pipe.
        {"sarnic1", {"322\r", "9\r", "54\r", "\x04"}},
        {"sarnic2", {"322\r", "9\r", "54\r", "\r", "\r"}},
        {"sarnic3", {"322\r", "9\r", "0\r"}},
        {"sarnic4", {"38\r", "9\r", "18\r", "\r", "\r"}},
    };
    std::printf("%-8s %10s %10s %7s %14s %7s\n", "program", "terminal", "visible", "ratio", "shown in run", "ratio");
    bool all_ended = true;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        TempDir dir;
        PtySession session(Command{argv[i + 1], {}, dir.path(), {}});
        session.settle();
        for (const std::string& keys : runs[i].typed) {
            session.send(keys);
            session.settle();
        }
        const ExitStatus status = session.wait_exit();
        if (status != ExitStatus::exited(0)) {
            std::fprintf(stderr, "%s did not end normally\n%s\n", runs[i].name, session.dump().c_str());
            all_ended = false;
            continue;
        }
        const std::string& transcript = session.transcript();
        const std::size_t shown = visible_bytes(session.screen()) + clearing_bytes(transcript, session.screen());

        // The same bytes on a screen where nothing scrolls away.
        Screen tall(500, 80, true);
        tall.feed(transcript);
        const std::size_t shown_in_run = visible_bytes(tall) + clearing_bytes(transcript, session.screen());

        std::printf("%-8s %10zu %10zu %7.3f", runs[i].name, transcript.size(), shown,
                    static_cast<double>(transcript.size()) / static_cast<double>(shown));
        if (shown_in_run != shown) {
            std::printf(" %14zu %7.3f", shown_in_run,
                        static_cast<double>(transcript.size()) / static_cast<double>(shown_in_run));
        }
        std::printf("\n");
    }
    return all_ended ? 0 : 1;
}
