// The hand-written reference of a program's run on pipes: it reads the same
// answers, computes the same digits by the same method (the nested division
// over blocks of L digits, every quantity an exact integer in a double) and
// builds the very bytes the program writes to standard output, questions and
// echo included, in one buffer that goes out in one write. The process
// benchmark times it beside the program; what the program costs above it is
// what the program's own structure costs.
//
//   hand_written sarnic1|sarnic2|sarnic3|sarnic4  < ANSWERS
//
// It computes only what an ordinary run needs: a positive N that the double
// term search reaches, an integral L from 1 to 9 (sarnic2: to 15, while its
// quotients stay exact; the others pass a block through 32 bits), an
// integral K of at least 1 and no output file. Other answers end it with
// exit code 2 and a line on standard error, never with other bytes.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unistd.h>

#include "sarnic3/texts.hpp"
#include "texts/dialogue_texts.hpp"

namespace {

enum class Program { sarnic1, sarnic2, sarnic3, sarnic4 };

// The most blocks and output bytes an ordinary run needs, with room to spare.
constexpr int max_blocks = 1000;
constexpr std::size_t max_output = 1 << 16;

// Answer lines as read, without their line ends.
struct Answers {
    static constexpr int max_lines = 8;
    std::string_view line[max_lines];
    int count = 0;
};

[[noreturn]] void refuse(const char* why) {
    std::fprintf(stderr, "hand_written: %s\n", why);
    std::exit(2);
}

// Bytes gathered in fixed storage.
template <std::size_t Capacity>
struct Buffer {
    char bytes[Capacity];
    std::size_t size = 0;
    void put(std::string_view text) {
        if (text.size() > Capacity - size) refuse("more bytes than a buffer holds");
        std::memcpy(bytes + size, text.data(), text.size());
        size += text.size();
    }
    std::string_view view() const { return {bytes, size}; }
};

char input[4096];
Buffer<max_output> output;  // standard output, written once at the end
Buffer<max_blocks * 16> W;  // the digit string
double G[max_blocks];

void put(std::string_view bytes) { output.put(bytes); }

// Reads standard input to its end and cuts it into lines.
Answers read_answers() {
    std::size_t size = 0;
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, input + size, sizeof input - size);
        if (n == 0) break;
        if (n < 0) refuse("cannot read the answers");
        size += static_cast<std::size_t>(n);
        if (size == sizeof input) refuse("more answers than the buffer holds");
    }
    Answers answers;
    std::string_view rest(input, size);
    while (!rest.empty() && answers.count < Answers::max_lines) {
        const std::size_t end = rest.find('\n');
        answers.line[answers.count++] = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return answers;
}

// The value of an answer line: a decimal number and nothing else.
double number(const Answers& answers, int index) {
    if (index >= answers.count) refuse("an answer is missing");
    char text[64];
    const std::string_view line = answers.line[index];
    if (line.empty() || line.size() >= sizeof text) refuse("an answer is not a number");
    std::memcpy(text, line.data(), line.size());
    text[line.size()] = '\0';
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (*end != '\0' || !std::isfinite(value)) refuse("an answer is not a number");
    return value;
}

int whole_number(double value, int low, int high, const char* what) {
    if (!(value >= low && value <= high) || value != std::trunc(value)) refuse(what);
    return static_cast<int>(value);
}

// Writes the blocks of e - 2 into G[0 .. blocks - 1], each holding `width`
// digits; returns false when N is beyond what the double term search reaches.
bool compute_blocks(double N, int width, int blocks) {
    double X = 1;
    for (int i = 0; i < width; ++i) X *= 10;

    // The fewest terms A with -log10(1/A!) >= N.
    double P = 1;
    int A = 1;
    for (;; ++A) {
        P /= A;
        if (!(P > 0)) return false;
        if (N <= -std::log10(P)) break;
    }
    if (A * X > 9007199254740992.0) refuse("the quotients of this L are not exact in a double");

    for (int I = A; I >= 2; --I) {
        double C = X;
        for (int J = 0; J < blocks; ++J) {
            const double D = G[J] + C;
            const double E = std::trunc(D / I);
            G[J] = E;
            C = (D - I * E) * X;
        }
    }
    return true;
}

// The text of a block's value: at least `width` decimal digits with zero_fill
// (zeros in front), right-justified in a field of `field` characters.
template <std::size_t Capacity>
void put_block(Buffer<Capacity>& to, double block, int width, int field, bool zero_fill) {
    // 0 <= block < 10^15: the conversion is exact and in range.
    auto value = static_cast<unsigned long long>(block);
    char text[32];
    int size = 0;
    do {
        text[sizeof text - 1 - static_cast<std::size_t>(size++)] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (zero_fill)
        while (size < width) text[sizeof text - 1 - static_cast<std::size_t>(size++)] = '0';
    while (size < field) text[sizeof text - 1 - static_cast<std::size_t>(size++)] = ' ';
    to.put({text + sizeof text - size, static_cast<std::size_t>(size)});
}

// Questions, each followed by the echo of its answer where the program
// echoes (sarnic2 and sarnic4 on pipes write what they read, then CR LF).
void put_dialogue(Program program, const Answers& answers) {
    const bool echoes = program == Program::sarnic2 || program == Program::sarnic4;
    if (program == Program::sarnic3) {
        // Console records: the first character, the line control, is not shown.
        put(std::string_view(sarnic3::texts::prompt_digits).substr(1));
        put(std::string_view(sarnic3::texts::prompt_block_width).substr(1));
        put(std::string_view(sarnic3::texts::prompt_file_name).substr(1));
        return;
    }
    const std::string_view questions[] = {texts::prompt_digits, texts::prompt_block_width, texts::prompt_line_width,
                                          texts::prompt_file_name};
    for (int i = 0; i < 4; ++i) {
        put(questions[i]);
        if (echoes && i < answers.count) {
            put(answers.line[i]);
            put("\r\n");
        }
    }
}

Program program_named(std::string_view name) {
    if (name == "sarnic1") return Program::sarnic1;
    if (name == "sarnic2") return Program::sarnic2;
    if (name == "sarnic3") return Program::sarnic3;
    if (name == "sarnic4") return Program::sarnic4;
    refuse("usage: hand_written sarnic1|sarnic2|sarnic3|sarnic4 < ANSWERS");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) program_named("");
    const Program program = program_named(argv[1]);
    const Answers answers = read_answers();

    const double N = number(answers, 0);
    const bool sarnic3 = program == Program::sarnic3;
    const int width = program == Program::sarnic2
                          ? whole_number(number(answers, 1), 1, 15, "L must be a whole number from 1 to 15")
                          : whole_number(number(answers, 1), 1, 9, "L must be a whole number from 1 to 9");
    const int line = sarnic3 ? 0 : whole_number(number(answers, 2), 1, 32767, "K must be a whole number from 1");
    const int file_answer = sarnic3 ? 2 : 3;
    if (file_answer < answers.count && answers.line[file_answer] != (sarnic3 ? "0" : ""))
        refuse("the reference writes no output file");
    if (!(N > 0)) refuse("N must be above 0");
    const double quotient = std::floor(N / width + 0.5);
    if (quotient > max_blocks) refuse("more blocks than the reference holds");
    const int blocks = static_cast<int>(quotient);

    put_dialogue(program, answers);
    if (!compute_blocks(N, width, blocks)) refuse("N is beyond the digit limit");

    if (sarnic3) {
        // One block a line in a field of 20, of which the console shows 19.
        for (int J = 0; J < blocks; ++J) {
            if (J > 0) put("\r\n");
            put_block(output, G[J], width, 19, false);
        }
        put(blocks > 0 ? "\r\n" : "");
        put(sarnic3::texts::stop_message);
        put(blocks > 0 ? "\r\n\r\n" : "\r\n");
    } else {
        // The digit string in lines of K; sarnic4 leaves out a last shorter one.
        for (int J = 0; J < blocks; ++J) put_block(W, G[J], width, 0, true);
        const auto k = static_cast<std::size_t>(line);
        const std::size_t end = program == Program::sarnic4 ? W.size - W.size % k : W.size;
        for (std::size_t at = 0; at < end; at += k) {
            put(W.view().substr(at, end - at < k ? end - at : k));
            put("\r\n");
        }
        // sarnic4 waits for Enter and echoes it.
        if (program == Program::sarnic4 && answers.count > 4) put("\r\n");
    }

    std::size_t done = 0;
    while (done < output.size) {
        const ssize_t n = ::write(STDOUT_FILENO, output.bytes + done, output.size - done);
        if (n <= 0) return 1;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}
