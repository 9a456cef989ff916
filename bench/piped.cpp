// Starts a program with its standard streams on pipes and no controlling
// terminal, as a script would: the whole of a file goes into a pipe that
// becomes standard input (then ends), standard output and standard error go
// into a pipe whose reading end this process keeps open across the exec, so
// writes succeed while the output stays within the pipe's buffer. Used by
// the process benchmark, where every command, the do-nothing floor among
// them, is started through it alike.
//
//   piped ANSWERS PROGRAM [ARGUMENTS...]
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int fail(const char* what) {
    std::fprintf(stderr, "piped: %s: %s\n", what, std::strerror(errno));
    return 127;
}

bool write_all(int fd, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: piped ANSWERS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    // The answers fit the pipe's buffer, so writing them all before the
    // program starts cannot block.
    static char answers[4096];
    std::size_t answers_size = 0;
    {
        const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
        if (fd < 0) return fail(argv[1]);
        ssize_t n;
        while ((n = ::read(fd, answers + answers_size, sizeof answers - answers_size)) > 0)
            answers_size += static_cast<std::size_t>(n);
        ::close(fd);
        if (n < 0) return fail(argv[1]);
        if (answers_size == sizeof answers) {
            std::fprintf(stderr, "piped: %s: more than %zu bytes\n", argv[1], sizeof answers - 1);
            return 2;
        }
    }

    // No controlling terminal: a program that opens /dev/tty finds none.
    // setsid refuses a process group leader; a child of its own is none.
    if (::setsid() < 0) {
        const pid_t child = ::fork();
        if (child < 0) return fail("fork");
        if (child > 0) {
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (::setsid() < 0) return fail("setsid");
    }

    // Our own complaints still reach the caller's standard error.
    const int caller_stderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    int input[2];
    int output[2];
    if (::pipe(input) != 0 || ::pipe(output) != 0) return fail("pipe");
    if (!write_all(input[1], answers, answers_size)) return fail("writing the answers");
    ::close(input[1]);
    if (::dup2(input[0], STDIN_FILENO) < 0 || ::dup2(output[1], STDOUT_FILENO) < 0 ||
        ::dup2(output[1], STDERR_FILENO) < 0)
        return fail("dup2");
    ::close(input[0]);
    ::close(output[1]);
    // output[0] stays open, unread: the pipe keeps a reader.
    ::execvp(argv[2], argv + 2);
    const int reason = errno;
    if (caller_stderr >= 0) ::dup2(caller_stderr, STDERR_FILENO);
    errno = reason;
    return fail(argv[2]);
}
