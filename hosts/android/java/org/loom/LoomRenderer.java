package org.loom;

/**
 * The module's renderer, input and path natives. The app's GL renderer thread calls them: it
 * becomes the game thread at the first {@link #nativeInit}. Touches are in pixels, origin top left.
 */
public final class LoomRenderer {
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_MENU = 82;

    private LoomRenderer() {}

    /**
     * Where the module reads its resources (the unpacked tree of pictures, sounds, particles and
     * fonts) and writes its files (settings, the service's cache, icons). Call it before the first
     * {@link #nativeInit}; it takes precedence over every other way the module has of finding them.
     * A path that cannot be used is reported through the log and {@link LoomActivity#showMessageBox}.
     */
    public static native void nativeSetPaths(String resourceRoot, String writableDir);

    /** The renderer started with a surface of width x height pixels; again after the surface was re-created. */
    public static native void nativeInit(int width, int height);
    /** One frame: the game advances by the time since the previous one. */
    public static native void nativeRender();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int id, float x, float y);
    /** Answers whether the module used the key ({@link #KEYCODE_BACK}, {@link #KEYCODE_MENU}). */
    public static native boolean nativeKeyDown(int keyCode);
}
