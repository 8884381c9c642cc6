/* Preloaded into a program under measurement: every picture a program shows
 * on an X server without direct rendering reaches it as an image put (the
 * software GL's buffer swap, SDL's software window surface), so the first put
 * is the first present and their count is the frames shown. The time of the
 * first (nanoseconds, CLOCK_REALTIME) and the count go to the file named by
 * PRESENT_PROBE_FILE, mapped in memory so that they survive a kill. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

struct Record {
    int64_t firstPresentNs;
    int64_t presents;
};

static struct Record* record(void) {
    static struct Record* mapped;
    static int tried;
    if (tried) return mapped;
    tried = 1;
    const char* path = getenv("PRESENT_PROBE_FILE");
    if (!path) return NULL;
    int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return NULL;
    if (ftruncate(fd, sizeof(struct Record)) == 0) {
        void* p = mmap(NULL, sizeof(struct Record), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (p != MAP_FAILED) mapped = p;
    }
    close(fd);
    return mapped;
}

static void presented(void) {
    struct Record* r = record();
    if (!r) return;
    if (r->presents++ == 0) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        r->firstPresentNs = (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
    }
}

int XPutImage(Display* d, Drawable w, GC gc, XImage* image, int sx, int sy, int dx, int dy,
              unsigned int width, unsigned int height) {
    static int (*real)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int,
                       unsigned int);
    if (!real) real = dlsym(RTLD_NEXT, "XPutImage");
    presented();
    return real(d, w, gc, image, sx, sy, dx, dy, width, height);
}

Bool XShmPutImage(Display* d, Drawable w, GC gc, XImage* image, int sx, int sy, int dx, int dy,
                  unsigned int width, unsigned int height, Bool sendEvent) {
    static Bool (*real)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int,
                        unsigned int, Bool);
    if (!real) real = dlsym(RTLD_NEXT, "XShmPutImage");
    presented();
    return real(d, w, gc, image, sx, sy, dx, dy, width, height, sendEvent);
}
