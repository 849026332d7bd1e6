package org.loom.test.android;

/**
 * The phone's side of the surface, played by a small test library linked to libmendora.so: a
 * context of its own over buffers that stand for the window's, swapped in turn, and what the
 * engine is told of the buffer it presents into. Call everything on the renderer thread.
 */
final class PresentProbe {
    private PresentProbe() {}

    /** Makes an OpenGL ES 2.0 context current over the first buffer; null, or why it could not. */
    static native String makeHostContext(int width, int height);

    /**
     * From the next present on the surface is: "preserved" (one buffer that keeps its pixels,
     * told so), "aged" ({@code buffers} buffers in turn, each told its true age), "age-zero" or
     * "unknown" (one buffer that loses its pixels at each swap, told age 0, or told nothing).
     * False when that cannot be, or would tell the engine something untrue.
     */
    static native boolean useSurface(String kind, int buffers);

    /** The host swaps the buffers after a frame: the next one in turn becomes current. */
    static native boolean swap();

    /**
     * The last present: {pixels it copied, pixels the frame redrew, pixels of the current buffer
     * unlike the frame (-1: unreadable), the age the engine was told (-1: none), how many times
     * the engine has asked}; null when the engine has no screen.
     */
    static native long[] lastPresent();
}
