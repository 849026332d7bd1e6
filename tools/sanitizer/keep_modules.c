/* Sanitizer builds only: keep every dlopen'ed library loaded until exit, so that the leak
 * report at exit can name the graphics and sound drivers it suppresses (an unloaded
 * module leaves frames that cannot be told apart from our own). */
#include <stddef.h>

int dlclose(void *handle) {
    (void)handle;
    return 0;
}
