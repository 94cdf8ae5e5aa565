/* Preloaded by the tests of how a Wine program's end is judged: in Wine's own programs (whose
 * executable's name begins with "wine"), its exit handler writes the process id, as a decimal line,
 * to $KIVORA_SLOW_EXIT_PID_FILE when that is set, and then sleeps $KIVORA_SLOW_EXIT_MS
 * milliseconds (two seconds when that is not set). The scripts' own commands exit at once. Built
 * without the C library's headers (kivora_build_preload), so the few functions it calls are
 * declared here. */
struct pause {
    long seconds;
    long nanoseconds;
};
extern int nanosleep(const struct pause* wanted, struct pause* left);
extern long readlink(const char* path, char* target, unsigned long size);
extern char* getenv(const char* name);
extern int getpid(void);
extern int open(const char* path, int flags, ...);
extern long write(int fd, const void* buffer, unsigned long count);
extern int close(int fd);

static long slow_number(const char* text, long otherwise)
{
    long value = 0;
    if (text == 0 || *text == '\0')
        return otherwise;
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9' || value > 100000000l)
            return otherwise;
        value = value * 10 + (*text - '0');
    }
    return value;
}

static void slow_write_pid(const char* path)
{
    char text[16];
    int start = (int)sizeof text - 1;
    unsigned int value = (unsigned int)getpid();
    int fd;
    text[start] = '\n';
    do {
        text[--start] = (char)('0' + value % 10);
        value /= 10;
    } while (value != 0);
    fd = open(path, 01 | 0100 | 01000, 0600); /* write only, create, truncate */
    if (fd < 0)
        return;
    (void)write(fd, text + start, (unsigned long)(sizeof text - start));
    close(fd);
}

__attribute__((destructor)) static void slow_exit(void)
{
    long milliseconds = slow_number(getenv("KIVORA_SLOW_EXIT_MS"), 2000);
    struct pause wait = {milliseconds / 1000, (milliseconds % 1000) * 1000000l};
    const char* pid_file = getenv("KIVORA_SLOW_EXIT_PID_FILE");
    char exe[4096];
    long length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    const char* name = exe;
    for (long i = 0; i < length; ++i)
        if (exe[i] == '/')
            name = exe + i + 1;
    if (length <= 0 || name[0] != 'w' || name[1] != 'i' || name[2] != 'n' || name[3] != 'e')
        return;
    if (pid_file != 0 && *pid_file != '\0')
        slow_write_pid(pid_file);
    nanosleep(&wait, 0);
}
