// What the leak checker of the sanitizer build leaves aside in the tests of a real window: the video drivers
// that SDL loads for a window (and unloads again) keep a little memory of their own, which they free with no
// call we can make. The window's own objects are freed by its destructor, and every other leak is still
// reported. The drivers are built without frame pointers, so the leak checker needs the slow unwinder to see
// past them to the window that loaded them; these tests are few, so the cost is small. SDL's video
// subsystem on X11 also opens the session's message bus, whose library keeps its read buffer after SDL_Quit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:quorvane::SdlWindow::SdlWindow\n"
           "leak:libdbus-1.so\n";
}

extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
