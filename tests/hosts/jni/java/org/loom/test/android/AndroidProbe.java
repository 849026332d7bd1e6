package org.loom.test.android;

/** Looks into the engine inside libmendora.so (through a small test library linked to it). */
final class AndroidProbe {
    private AndroidProbe() {}

    /** From now on keeps the engine's log lines and the names of the scenes as they start running. */
    static native void observe();

    /** The renderer natives step the game by {@link #advanceClock} from now on; call on the renderer thread. */
    static native void useSimulatedClock();

    static native void advanceClock(double seconds);

    static native String[] takeLogLines();

    static native String[] takeScenes();

    /** How many frames the director has run. */
    static native long frames();

    /** The centre in pixels (origin top left) of the topmost visible sprite drawing the picture, or null. */
    static native float[] pictureCentre(String picture);
}
