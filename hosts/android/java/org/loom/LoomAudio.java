package org.loom;

/**
 * The module's sound, called on the game thread. One music track at a time and any number of
 * effects. Paths are relative to the resource root given to {@link LoomRenderer#nativeSetPaths}
 * ("Sounds/click.wav"), or absolute. Volumes are percentages from 0 to 100.
 *
 * <p>This reference version plays nothing; an app backs music with a MediaPlayer and effects with
 * a SoundPool. Without this class on the class path the module runs silent.
 */
public final class LoomAudio {
    private static int nextEffect = 1;

    private LoomAudio() {}

    /** Plays from the start, replacing whatever music was on. */
    public static void playMusic(String path, boolean loop) {
        HostCallLog.called(LoomAudio.class, "playMusic", path, loop);
    }

    public static void pauseMusic() {
        HostCallLog.called(LoomAudio.class, "pauseMusic");
    }

    public static void resumeMusic() {
        HostCallLog.called(LoomAudio.class, "resumeMusic");
    }

    /** Stops the music but keeps its data for the next play. */
    public static void stopMusic() {
        HostCallLog.called(LoomAudio.class, "stopMusic");
    }

    public static void preloadMusic(String path) {
        HostCallLog.called(LoomAudio.class, "preloadMusic", path);
    }

    /** Answers the id of the sounding effect for {@link #stopEffect}, or 0 when it could not start. */
    public static int playEffect(String path, boolean loop) {
        HostCallLog.called(LoomAudio.class, "playEffect", path, loop);
        synchronized (LoomAudio.class) {
            int id = nextEffect;
            nextEffect = nextEffect == Integer.MAX_VALUE ? 1 : nextEffect + 1;
            return id;
        }
    }

    public static void stopEffect(int effectId) {
        HostCallLog.called(LoomAudio.class, "stopEffect", effectId);
    }

    /** Looping effects included; the music plays on. */
    public static void stopAllEffects() {
        HostCallLog.called(LoomAudio.class, "stopAllEffects");
    }

    public static void preloadEffect(String path) {
        HostCallLog.called(LoomAudio.class, "preloadEffect", path);
    }

    public static void unloadEffect(String path) {
        HostCallLog.called(LoomAudio.class, "unloadEffect", path);
    }

    public static void setMusicVolume(int percent) {
        HostCallLog.called(LoomAudio.class, "setMusicVolume", percent);
    }

    public static void setEffectsVolume(int percent) {
        HostCallLog.called(LoomAudio.class, "setEffectsVolume", percent);
    }
}
