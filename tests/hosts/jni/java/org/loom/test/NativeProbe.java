package org.loom.test;

/** Reaches into the engine inside libmendora.so (through a small test library linked to it). */
final class NativeProbe {
    private NativeProbe() {}

    /** Calls the library's JNI_OnLoad once more and answers what it returns. */
    static native int onLoadAgain();

    /** Installs a fresh recording host entry that uses the given key. */
    static native void installRecordingEntry(int usedKey);

    /** What the host entry received since the last call: "text|game" or "text|other". */
    static native String[] takeEntryEvents();

    /** From now on the engine's log lines are kept (and still printed) for takeLog. */
    static native void captureLog();

    /** The log lines kept since the last call. */
    static native String[] takeLog();

    /** A host call through the engine's seam; args are String, Integer, Long or Boolean. */
    static native Object call(String classPath, String method, String signature, Object[] args);

    /** The last call the seam's observer saw: class, method, signature, found, then the
     *  arguments (texts as their UTF-8 bytes). */
    static native Object[] lastHostCall();

    /** HostProbe.ran(tag) through the seam, from the game thread (queued when this is not it). */
    static native void runOnGameThread(String tag);

    /** HostProbe.ran(tag) through the seam from a new native thread; answers whether it was found. */
    static native boolean callFromNativeThread(String tag);

    /** Puts the engine's own entry (the director) back behind the renderer natives. */
    static native void useDefaultEntry();

    /** "frames=N total=T pixels=WxH" of the director. */
    static native String directorState();

    /** Ends the director from the game thread (queued when this is not it). */
    static native void endDirector();

    /** The engine's message box, link and end-of-game calls. */
    static native void messageBox(String message, String title);
    static native void openURL(String url);
    static native void terminateProcess();
}
