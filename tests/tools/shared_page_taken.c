/* Preloaded by the test of a Wine program that cannot start: in Wine's loaders (whose executable's
 * name begins with "wine"), it takes the page at 0x7ffe0000, where Wine maps the shared user data,
 * before Wine's own code runs, as the C library's heap does where the kernel happens to place it
 * there. Wine then ends the process before it reaches its server ("failed to map the shared user
 * data"). Other programs are left alone. Built without the C library's headers
 * (kivora_build_preload), so the few functions it calls are declared here. */
extern long readlink(const char* path, char* target, unsigned long size);
extern void* mmap(void* address, unsigned long size, int protection, int flags, int fd, long offset);
extern int munmap(void* address, unsigned long size);

#define TAKEN_PAGE ((void*)0x7ffe0000ul)
#define TAKEN_MAP_PRIVATE 0x02
#define TAKEN_MAP_ANONYMOUS 0x20
#define TAKEN_MAP_FIXED_NOREPLACE 0x100000

__attribute__((constructor)) static void take_shared_page(void)
{
    char exe[4096];
    long length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    const char* name = exe;
    void* page;
    for (long i = 0; i < length; ++i)
        if (exe[i] == '/')
            name = exe + i + 1;
    if (length <= 0 || name[0] != 'w' || name[1] != 'i' || name[2] != 'n' || name[3] != 'e')
        return;
    /* Never over a mapping that is there already: a kernel that does not know the flag takes the
     * address as a hint and may place the page elsewhere, which is given back. */
    page = mmap(TAKEN_PAGE, 4096, 0, TAKEN_MAP_PRIVATE | TAKEN_MAP_ANONYMOUS | TAKEN_MAP_FIXED_NOREPLACE,
                -1, 0);
    if (page != TAKEN_PAGE && page != (void*)-1l)
        munmap(page, 4096);
}
