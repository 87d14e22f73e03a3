// A library that the tests of the relay load into the game, to write into its streams as one of the game's
// own libraries would: a chatty driver, one that fails, or a crash's report.
//
// Once the file BRIMLOW_TEST_AFTER is there, it writes BRIMLOW_TEST_LINES numbered lines into the error
// stream, as a patient writer does, which waits while the stream is full; with BRIMLOW_TEST_IMPATIENT, as a
// crash's report does, which writes each once; with BRIMLOW_TEST_STDIO, to the output stream with printf.
// With BRIMLOW_TEST_BIG, a line of that many bytes follows between "before big" and "after big". Then it
// writes "the last word", notes the time in the file BRIMLOW_TEST_ENDED, if that is set, and ends the game
// as BRIMLOW_TEST_END says: by an abort, with "terminate" by SIGTERM, as a desktop that closes would, or with
// "stay" not at all.
//
// With BRIMLOW_TEST_PIPE_SPENT, a pipe cannot grow, as where the user's pipe pages are spent: it keeps two
// pages, and a larger size is refused.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int impatient;
static int stdio;

static void put(const char* text, size_t length) {
    if (stdio) {
        fwrite(text, 1, length, stdout);
        return;
    }
    if (impatient) {
        write(STDERR_FILENO, text, length);
        return;
    }
    while (length > 0) {
        const ssize_t written = write(STDERR_FILENO, text, length);
        if (written > 0) {
            text += written;
            length -= (size_t)written;
        } else if (errno == EAGAIN) {
            struct pollfd ready = {STDERR_FILENO, POLLOUT, 0};
            poll(&ready, 1, -1);
        } else if (errno != EINTR) {
            return;
        }
    }
}

static void note_the_end(void) {
    const char* file = getenv("BRIMLOW_TEST_ENDED");
    if (!file)
        return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    FILE* noted = fopen(file, "w");
    if (!noted) {
        // The test that asked finds no time noted, and the error stream says why.
        dprintf(STDERR_FILENO, "cannot note the end in %s: %s\n", file, strerror(errno));
        return;
    }
    fprintf(noted, "%ld.%09ld\n", (long)now.tv_sec, now.tv_nsec);
    fclose(noted);
}

static void* write_lines(void* unused) {
    while (access(getenv("BRIMLOW_TEST_AFTER"), F_OK) != 0)
        usleep(50000);
    static char xs[180];
    memset(xs, 'x', sizeof xs);
    char line[256];
    const int count = atoi(getenv("BRIMLOW_TEST_LINES"));
    impatient = getenv("BRIMLOW_TEST_IMPATIENT") != 0;
    stdio = getenv("BRIMLOW_TEST_STDIO") != 0;
    for (int number = 0; number < count; ++number)
        put(line, (size_t)snprintf(line, sizeof line, "line %06d %.*s\n", number, number % 180, xs));
    const char* big = getenv("BRIMLOW_TEST_BIG");
    if (big) {
        const size_t size = strtoul(big, 0, 10);
        char* text = malloc(size + 1);
        memset(text, 'b', size);
        text[size] = '\n';
        put("before big\n", 11);
        put(text, size + 1);
        put("after big\n", 10);
    }
    put("the last word\n", 14);
    fflush(stdout);
    note_the_end();
    const char* end = getenv("BRIMLOW_TEST_END");
    if (end && strcmp(end, "stay") == 0)
        return unused;
    if (end && strcmp(end, "terminate") == 0)
        kill(getpid(), SIGTERM);
    else
        abort();
    return unused;
}

int fcntl(int descriptor, int command, ...) {
    static int (*system_fcntl)(int, int, ...);
    if (!system_fcntl)
        system_fcntl = (int (*)(int, int, ...))dlsym(RTLD_NEXT, "fcntl");
    va_list arguments;
    va_start(arguments, command);
    // Whatever the command, its one argument, if any, is an integer or a pointer, passed alike.
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (command == F_SETPIPE_SZ && getenv("BRIMLOW_TEST_PIPE_SPENT")) {
        system_fcntl(descriptor, F_SETPIPE_SZ, 2 * 4096);
        errno = EPERM;
        return -1;
    }
    return system_fcntl(descriptor, command, argument);
}

__attribute__((constructor)) static void start(void) {
    static pthread_t thread;
    // In the game alone, not in the shell that starts it.
    if (getenv("BRIMLOW_TEST_LINES") && strcmp(program_invocation_short_name, "brimlow") == 0)
        pthread_create(&thread, 0, write_lines, 0);
}
