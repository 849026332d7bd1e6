/* A library no older phone can load: it needs a library a phone does not have (linked in
   statically on a phone), calls EGL 1.5 directly and imports an extension's function. */
void* eglGetPlatformDisplay(unsigned platform, void* native, const long* attributes);
int eglQueryDevicesEXT(int most, void** devices, int* count);
unsigned png_access_version_number(void);
int strcmp(const char* a, const char* b);

int fixture_entry(const char* name) {
    int count = 0;
    eglQueryDevicesEXT(1, 0, &count);
    return eglGetPlatformDisplay(0, 0, 0) == 0 ? strcmp(name, "fixture") : (int)png_access_version_number() + count;
}
