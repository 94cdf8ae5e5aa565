/* Keeps the exit code of a Windows program that scripts/wine-run starts. Wine's loader is started
 * with this library preloaded: once the program's Windows side has ended, Wine's Unix side calls
 * exit() or _exit() with the program's exit code and then runs its libraries' exit handlers, while
 * Wine's server, half a second later, ends the process by SIGKILL if it is still there. This
 * library writes the code, as an unsigned decimal number and a line feed, to the file
 * $KIVORA_EXIT_CODE_FILE as soon as exit() or _exit() is called, before any handler runs, so that a
 * kill or a crash while exiting loses nothing.
 *
 * A program that another one ends (the debugger that reports an unhandled exception ends the
 * program with the exception's code) can end otherwise: each of its threads leaves through
 * pthread_exit(), those that were waiting on Wine's server with the code they were given and those
 * that a signal stopped with 0, and the C library then ends the process with status 0 by itself.
 * The code is then the one non-zero thread status seen (0 when there was none), written by an exit
 * handler registered at the first thread's exit, which runs before every handler registered
 * earlier.
 *
 * The Windows side has ended, and Wine's server keeps its code for the parent, from the moment the
 * program asks the server to end itself (ExitProcess first ends every other thread that way, then
 * detaches the DLLs, and only then reaches exit()). A crash or a kill in between would lose the
 * code, so the request itself is watched too: Wine's Unix side writes each request to the server
 * as one fixed block of 64 bytes, and a "terminate process" request for the process itself (handle
 * 0, or -1 for the current process) carries the code. Its number differs between versions of
 * Wine's protocol: wine-run names it in $KIVORA_EXIT_TERMINATE_REQUEST for the Wine it knows, and
 * without it the request is not watched. The code is then written with the word "ending" after
 * it, and replaced by the one exit() writes.
 *
 * A process whose Unix side exits without that request having been seen did not end by its own
 * ExitProcess or TerminateProcess: Wine ended it from outside. Wine's server does that to every
 * program of the prefix when it shuts down (wineserver -k: each thread is told to end with code 1,
 * or sent SIGQUIT and ends with 0, and the last thread to go exits with its own code), and each
 * thread leaves with 0 when its connection to a server that went away closes; another program's
 * TerminateProcess, and the debugger that ends a program after an unhandled exception, take the
 * same road. The exit status is then only that of the Unix thread that went last, so the code is
 * written with the word "outside" after it. A code of 0 at exit after a request for a non-zero one
 * is Wine abandoning the process too (its request never reached a server that went away): the
 * request's code is kept then.
 *
 * A process whose Unix side exits before its first thread has introduced itself to Wine's server
 * (the "init first thread" request, $KIVORA_EXIT_START_REQUEST, always the first one a process
 * sends) never ran the program: Wine could not start it (it could not lay out the program's
 * address space, or reach or start its server), and said why on standard error. The code is then
 * written with the word "unstarted" after it.
 *
 * Only the process whose id is $KIVORA_EXIT_PID writes: the programs that it starts inherit the
 * setting and keep their codes to themselves.
 *
 * Built without the C library's headers (the 32-bit ones are not installed), so the few functions
 * it calls are declared here, as the C library defines them. */

typedef unsigned long size_t;
typedef long ssize_t;
typedef int pid_t;

extern char* getenv(const char* name);
extern pid_t getpid(void);
extern int open(const char* path, int flags, ...);
extern ssize_t write(int fd, const void* buffer, size_t count);
extern int close(int fd);
extern int rename(const char* from, const char* to);
extern void* dlsym(void* handle, const char* name);
extern int __cxa_atexit(void (*handler)(void*), void* argument, void* library);

#define KEEPER_RTLD_NEXT ((void*)-1l)
#define KEEPER_O_WRONLY 01
#define KEEPER_O_CREAT 0100
#define KEEPER_O_TRUNC 01000
#define KEEPER_O_CLOEXEC 02000000

static int keeper_is_watched(void)
{
    const char* text = getenv("KIVORA_EXIT_PID");
    long pid = 0;
    if (text == 0 || *text == '\0')
        return 0;
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9' || pid > 100000000l)
            return 0;
        pid = pid * 10 + (*text - '0');
    }
    return pid == (long)getpid();
}

/* The C library's write(), which this library's own write() hands every call on to. */
static ssize_t keeper_next_write(int fd, const void* buffer, size_t count)
{
    static ssize_t (*next)(int, const void*, size_t);
    if (next == 0)
        next = (ssize_t(*)(int, const void*, size_t))dlsym(KEEPER_RTLD_NEXT, "write");
    return next(fd, buffer, count);
}

/* The words written after a code: none when the process ended after asking to end, " ending"
 * while it has only asked, " outside" when it ended without asking, " unstarted" when it ended
 * before its first request. */
enum keeper_state { KEEPER_ENDED, KEEPER_ENDING, KEEPER_OUTSIDE, KEEPER_UNSTARTED };

/* Writes the code, followed by the word for the state. */
static void keeper_write_code(int status, enum keeper_state state)
{
    static const char* const words[] = {"", " ending", " outside", " unstarted"};
    const char* word = words[state];
    static const char new_suffix[] = ".new";
    char new_path[4096];
    ssize_t written;
    const char* path;
    char text[32];
    unsigned int value = (unsigned int)status;
    int end = 12;
    int start = end;
    int fd;
    int i;
    if (!keeper_is_watched())
        return;
    path = getenv("KIVORA_EXIT_CODE_FILE");
    if (path == 0 || *path == '\0')
        return;
    do {
        text[--start] = (char)('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (i = 0; word[i] != '\0'; ++i)
        text[end++] = word[i];
    /* The line ends with a line feed: wine-run trusts only a whole line, so a short write (a full
     * disk) leaves it judging by the process's own end, as without this library. */
    text[end++] = '\n';
    /* The file is replaced whole (written as "<file>.new", then renamed over it), never emptied and
     * rewritten in place: the process can die at any instant after its request to end (Wine's own
     * threads crash now and then while the request ends them), and the code written before must
     * still be there. */
    for (i = 0; path[i] != '\0'; ++i) {
        if (i + (int)sizeof new_suffix >= (int)sizeof new_path)
            return;
        new_path[i] = path[i];
    }
    for (int j = 0; j < (int)sizeof new_suffix; ++j)
        new_path[i + j] = new_suffix[j];
    fd = open(new_path, KEEPER_O_WRONLY | KEEPER_O_CREAT | KEEPER_O_TRUNC | KEEPER_O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    written = keeper_next_write(fd, text + start, (size_t)(end - start));
    close(fd);
    if (written == end - start)
        rename(new_path, path);
}

/* The numbers of the "init first thread" and "terminate process" requests in Wine's protocol, or 0
 * when they are not known. */
static int keeper_start_request, keeper_terminate_request;
/* Whether the process has sent its first request; whether it has asked to end itself, and the code
 * it asked for last. */
static volatile int keeper_started, keeper_asked, keeper_asked_code;

/* The state to write at the Unix side's exit with this status, which may replace the status by
 * the code the process asked for. */
static enum keeper_state keeper_exit_state(int* status)
{
    if (keeper_start_request != 0 && !keeper_started)
        return KEEPER_UNSTARTED;
    if (keeper_terminate_request == 0)
        return KEEPER_ENDED;  /* requests are not watched: the exit's status is all there is */
    if (!keeper_asked)
        return KEEPER_OUTSIDE;
    if (*status == 0)
        *status = keeper_asked_code;
    return KEEPER_ENDED;
}

/* The request number in the environment variable NAME, or 0 when it is not a number. */
static int keeper_request_number(const char* name)
{
    const char* text = getenv(name);
    int number = 0;
    for (; text != 0 && *text >= '0' && *text <= '9' && number < 100000; ++text)
        number = number * 10 + (*text - '0');
    return text != 0 && *text == '\0' ? number : 0;
}

__attribute__((constructor)) static void keeper_start(void)
{
    keeper_start_request = keeper_request_number("KIVORA_EXIT_START_REQUEST");
    keeper_terminate_request = keeper_request_number("KIVORA_EXIT_TERMINATE_REQUEST");
}

ssize_t write(int fd, const void* buffer, size_t count)
{
    /* A request to the server: its number and the size of its extra data (none here); for
     * "terminate process", the size of the reply (none), the process handle and the exit code,
     * each four bytes. */
    if (count == 64 && buffer != 0) {
        int words[5];
        __builtin_memcpy(words, buffer, sizeof words);
        if (keeper_start_request != 0 && words[0] == keeper_start_request && words[1] == 0)
            keeper_started = 1;
        if (keeper_terminate_request != 0 && words[0] == keeper_terminate_request && words[1] == 0 &&
            words[2] == 0 && (words[3] == 0 || words[3] == -1)) {
            keeper_asked_code = words[4];
            keeper_asked = 1;
            keeper_write_code(words[4], KEEPER_ENDING);
        }
    }
    return keeper_next_write(fd, buffer, count);
}

/* Set once exit() or _exit() has written the code: the handler for the C library's own end then
 * leaves it. */
static volatile int keeper_exit_called;
/* The last non-zero status that a thread left with, and whether the handler is registered. */
static volatile int keeper_thread_status;
static int keeper_handler_registered;

static void keeper_write_thread_status(void* unused)
{
    int status = keeper_thread_status;
    (void)unused;
    if (!keeper_exit_called) {
        enum keeper_state state = keeper_exit_state(&status);
        keeper_write_code(status, state);
    }
}

/* Writes the code and goes on to the C library's own exit() or _exit(), named. */
__attribute__((noreturn)) static void keeper_end(const char* name, int status)
{
    void (*next)(int) = (void (*)(int))dlsym(KEEPER_RTLD_NEXT, name);
    int kept = status;
    enum keeper_state state = keeper_exit_state(&kept);
    keeper_exit_called = 1;
    keeper_write_code(kept, state);
    next(status);
    for (;;) {
    }
}

void exit(int status)
{
    keeper_end("exit", status);
}

void _exit(int status)
{
    keeper_end("_exit", status);
}

void pthread_exit(void* status)
{
    void (*next)(void*) = (void (*)(void*))dlsym(KEEPER_RTLD_NEXT, "pthread_exit");
    if (keeper_is_watched()) {
        if ((int)(long)status != 0)
            keeper_thread_status = (int)(long)status;
        if (!__atomic_exchange_n(&keeper_handler_registered, 1, __ATOMIC_SEQ_CST))
            __cxa_atexit(keeper_write_thread_status, 0, 0);
    }
    next(status);
    for (;;) {
    }
}
