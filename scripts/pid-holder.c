/* Keeps the process id of an ended Wine program reserved until Wine's server is done with it.
 *
 * When a Wine process closes its connection to the server, the server checks for the process by
 * its bare Unix id (a signal 0) at 1/64 s and doubling, and sends SIGKILL to that id once about
 * half a second has passed. A process that ends between two checks leaves its id free, and on a
 * machine that forks fast (pid_max 32768 is used up in seconds by a parallel build or test run) the
 * next process to get that id, any process at all, is killed by the server's last check. A
 * process id stays taken while its process is a zombie, so this program is the parent that reaps
 * Wine's processes only after the server has long stopped checking for them.
 *
 *   pid-holder hold COMMAND [ARGUMENT...]
 *       Runs COMMAND as a child subreaper: every process below it whose parent ends is adopted
 *       (Wine starts its programs that way), and every child but COMMAND itself is reaped only
 *       two seconds after it was first seen ended. Exits with COMMAND's status (128 + the signal
 *       that ended it) once no ended child is held any more.
 *   pid-holder pass [--pid-env NAME] COMMAND [ARGUMENT...]
 *       Runs COMMAND as its child and exits with its status, leaving the ended child unreaped: it
 *       goes to the nearest holder above (or to init, which reaps it at once, when there is none).
 *       NAME is set to the child's own id in its environment. SIGHUP, SIGINT, SIGQUIT and SIGTERM
 *       are handed on to the child. The child's standard error is a pipe that this program copies
 *       to its own while the child runs, and once the child has ended, what is already in the
 *       pipe: never more. Wine hands a program's standard error on to the processes it starts
 *       for the program and keeps (its desktop process, its server), so a reader that waited for
 *       the pipe's end would wait for them.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* How long an ended child is held: four times the server's half second, so that a server that is
 * slow to run its timers on a loaded machine is done too. */
static const double kHoldSeconds = 2.0;

static pid_t g_child = -1;
/* Whether the child COMMAND has ended, and its status (as a shell gives it). */
static int g_child_done, g_child_status;

static void forward_signal(int signal_number)
{
    if (g_child > 0)
        kill(g_child, signal_number);
}

static void forward_signals(void)
{
    static const int signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = forward_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < sizeof signals / sizeof signals[0]; ++i)
        sigaction(signals[i], &action, NULL);
}

/* Starts the child; it gets its own id in pid_env (when given), the default signal mask, and as
 * its standard error stderr_fd (unless it is -1). */
static pid_t start_child(char** command, const char* pid_env, const sigset_t* mask, int stderr_fd)
{
    pid_t child = fork();
    if (child == 0) {
        if (stderr_fd >= 0 && dup2(stderr_fd, 2) < 0)
            _exit(127);
        if (pid_env != NULL) {
            char text[24];
            snprintf(text, sizeof text, "%ld", (long)getpid());
            setenv(pid_env, text, 1);
        }
        sigprocmask(SIG_SETMASK, mask, NULL);
        execvp(command[0], command);
        fprintf(stderr, "pid-holder: cannot run %s: %s\n", command[0], strerror(errno));
        _exit(127);
    }
    if (child < 0)
        fprintf(stderr, "pid-holder: cannot start %s: %s\n", command[0], strerror(errno));
    return child;
}

/* The exit status a shell gives a child that ended with this wait status. */
static int shell_status(int how, int status)
{
    return how == CLD_EXITED ? status & 255 : 128 + status;
}

/* Writes what is in the buffer to standard error; what cannot be written (a reader that went away)
 * is dropped. */
static void write_stderr(const char* buffer, ssize_t size)
{
    while (size > 0) {
        ssize_t written = write(2, buffer, (size_t)size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        buffer += written;
        size -= written;
    }
}

/* Copies what the pipe holds now to standard error; returns 0 once the pipe is at its end. */
static int copy_pipe(int pipe_fd)
{
    char buffer[65536];
    /* Bounded, so that a writer that never stops cannot keep this program from ending. */
    for (int reads = 0; reads < 64; ++reads) {
        ssize_t size = read(pipe_fd, buffer, sizeof buffer);
        if (size > 0) {
            write_stderr(buffer, size);
            continue;
        }
        if (size < 0 && errno == EINTR)
            continue;
        return size < 0;  /* nothing more for now (EAGAIN), or the end */
    }
    return 1;
}

/* The child's status once it has ended (left unreaped), or -1 while it runs. */
static int child_status(void)
{
    siginfo_t info;
    memset(&info, 0, sizeof info);
    if (waitid(P_PID, (id_t)g_child, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == g_child)
        return shell_status(info.si_code, info.si_status);
    return -1;
}

/* Copies the pipe to standard error until the child has ended, then what is left in it. */
static int relay(int pipe_fd)
{
    int child_fd = -1, status;
#ifdef SYS_pidfd_open
    child_fd = (int)syscall(SYS_pidfd_open, g_child, 0);
#endif
    fcntl(pipe_fd, F_SETFL, fcntl(pipe_fd, F_GETFL) | O_NONBLOCK);
    while ((status = child_status()) < 0) {
        struct pollfd watched[2] = {{child_fd, POLLIN, 0}, {pipe_fd, POLLIN, 0}};
        /* Without a process descriptor (an older kernel), the child is looked at every 20 ms. */
        if (poll(watched, 2, child_fd >= 0 ? -1 : 20) < 0 && errno != EINTR)
            break;
        if (watched[1].revents != 0 && !copy_pipe(pipe_fd)) {
            close(pipe_fd);
            pipe_fd = -1;  /* every writer has gone: poll leaves a negative descriptor alone */
        }
    }
    if (pipe_fd >= 0) {
        copy_pipe(pipe_fd);
        close(pipe_fd);
    }
    if (child_fd >= 0)
        close(child_fd);
    return status;
}

static int pass(char** command, const char* pid_env)
{
    sigset_t mask;
    int pipe_fds[2], status;
    sigprocmask(SIG_SETMASK, NULL, &mask);
    forward_signals();
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
        fprintf(stderr, "pid-holder: cannot make a pipe for %s: %s\n", command[0], strerror(errno));
        return 127;
    }
    g_child = start_child(command, pid_env, &mask, pipe_fds[1]);
    close(pipe_fds[1]);
    if (g_child < 0)
        return 127;
    /* A reader of standard error that went away costs the output, not this program. */
    signal(SIGPIPE, SIG_IGN);
    status = relay(pipe_fds[0]);
    if (status >= 0)
        return status;
    fprintf(stderr, "pid-holder: waiting for %s: %s\n", command[0], strerror(errno));
    return 127;
}

static double now(void)
{
    struct timespec time;
    clock_gettime(CLOCK_MONOTONIC, &time);
    return (double)time.tv_sec + (double)time.tv_nsec / 1e9;
}

/* The ended children held so far, with when each was first seen ended. */
struct held {
    pid_t pid;
    double since;
};
static struct held* g_held;
static size_t g_held_count, g_held_size;

static int is_held(pid_t pid)
{
    for (size_t i = 0; i < g_held_count; ++i)
        if (g_held[i].pid == pid)
            return 1;
    return 0;
}

static void hold_child(pid_t pid, double since)
{
    if (g_held_count == g_held_size) {
        size_t size = g_held_size ? g_held_size * 2 : 64;
        struct held* grown = realloc(g_held, size * sizeof *grown);
        if (grown == NULL) {
            waitpid(pid, NULL, WNOHANG);  /* no room: released at once, as without this program */
            return;
        }
        g_held = grown;
        g_held_size = size;
    }
    g_held[g_held_count].pid = pid;
    g_held[g_held_count].since = since;
    ++g_held_count;
}

/* Notes every child that has ended since the last look (the children file lists them all, the
 * adopted ones too), and reaps those held long enough. */
static void look_at_children(double time)
{
    char path[64];
    FILE* file;
    long pid;
    snprintf(path, sizeof path, "/proc/self/task/%ld/children", (long)getpid());
    file = fopen(path, "r");
    if (file != NULL) {
        while (fscanf(file, "%ld", &pid) == 1) {
            siginfo_t info;
            if (pid == g_child || is_held((pid_t)pid))
                continue;
            memset(&info, 0, sizeof info);
            if (waitid(P_PID, (id_t)pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
                hold_child((pid_t)pid, time);
        }
        fclose(file);
    } else {
        /* No children file: each ended child is reaped as it is found, as without this program. */
        siginfo_t info;
        for (;;) {
            memset(&info, 0, sizeof info);
            if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG) != 0 || info.si_pid == 0)
                break;
            if (info.si_pid == g_child && !g_child_done) {
                g_child_status = shell_status(info.si_code, info.si_status);
                g_child_done = 1;
            }
        }
    }
    for (size_t i = 0; i < g_held_count;) {
        if (time - g_held[i].since >= kHoldSeconds) {
            waitpid(g_held[i].pid, NULL, WNOHANG);
            g_held[i] = g_held[--g_held_count];
        } else {
            ++i;
        }
    }
}

static int hold(char** command)
{
    sigset_t mask, chld;
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
        fprintf(stderr, "pid-holder: cannot adopt ended programs (%s); running %s without\n",
                strerror(errno), command[0]);
    sigprocmask(SIG_SETMASK, NULL, &mask);
    sigemptyset(&chld);
    sigaddset(&chld, SIGCHLD);
    sigprocmask(SIG_BLOCK, &chld, NULL);
    forward_signals();
    g_child = start_child(command, NULL, &mask, -1);
    if (g_child < 0)
        return 127;
    for (;;) {
        /* A tenth of a second between looks: the children file cannot say which child changed. */
        struct timespec wait = {0, 100000000};
        siginfo_t info;
        sigtimedwait(&chld, NULL, &wait);
        if (!g_child_done) {
            memset(&info, 0, sizeof info);
            if (waitid(P_PID, (id_t)g_child, &info, WEXITED | WNOHANG) == 0 && info.si_pid == g_child) {
                g_child_status = shell_status(info.si_code, info.si_status);
                g_child_done = 1;
            }
        }
        look_at_children(now());
        if (g_child_done && g_held_count == 0)
            return g_child_status;
    }
}

int main(int argc, char** argv)
{
    if (argc >= 3 && strcmp(argv[1], "hold") == 0)
        return hold(argv + 2);
    if (argc >= 3 && strcmp(argv[1], "pass") == 0) {
        if (strcmp(argv[2], "--pid-env") == 0 && argc >= 5)
            return pass(argv + 4, argv[3]);
        return pass(argv + 2, NULL);
    }
    fprintf(stderr,
            "usage: pid-holder hold COMMAND [ARGUMENT...]\n"
            "       pid-holder pass [--pid-env NAME] COMMAND [ARGUMENT...]\n");
    return 2;
}
