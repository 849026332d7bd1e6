package org.loom.test.android;

import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import org.loom.LoomRenderer;

/**
 * What each present copies into the phone's surface, in a real VM under -Xcheck:jni: the test
 * plays the Android host, making the context current on the renderer thread before the start
 * (so libmendora.so draws over the host's context, as on a phone), swapping the window's buffers
 * after each frame and telling the engine, through the test hook, what the current buffer holds.
 * The game runs through the renderer natives at 1/60 s of simulated time: the home screen's
 * pulsing buttons, the cloth selection's banner coming, resting still and going, then the ironing
 * station with its water spray, each under one kind of surface or another.
 *
 * <p>After every present the buffer must show the frame exactly, whatever was copied: a buffer
 * that keeps nothing is filled with magenta first, and buffers in turn hold what they showed
 * when last current, so any pixel a present fails to copy shows. The pixels copied must be this
 * frame's boxes where the buffer holds the last frame (none on a still screen), at least the boxes
 * of each frame an older buffer missed (none when those were still), and the whole frame when the
 * buffer holds nothing or nobody can tell.
 *
 * <p>Arguments: the built resource tree, a folder of its own for the run. Exits 1 when a check fails.
 */
public final class SurfacePresentTest {
    private static final double FRAME = 1.0 / 60.0;
    private static final int WIDTH = 512;
    private static final int HEIGHT = 384;
    private static final long WHOLE = (long) WIDTH * HEIGHT;

    /** One present, as the probe saw it. */
    private record Present(long copied, long redrawn, long unlike, long toldAge, long asked) {
        static Present of(long[] values) {
            return values == null ? null : new Present(values[0], values[1], values[2], values[3], values[4]);
        }
    }

    private static int failures = 0;
    private static ExecutorService renderer;
    private static final List<String> scenes = new ArrayList<>();
    // What the surface is now, and every present so far, newest last.
    private static String surfaceKind = "preserved";
    private static final List<Present> presents = new ArrayList<>();
    private static long askedBefore = 0;

    private SurfacePresentTest() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 2) {
            System.out.println("FAILED: usage: SurfacePresentTest RESOURCES RUN_DIR");
            System.exit(2);
        }
        Path writable = Paths.get(args[1]).toAbsolutePath().resolve("files");
        Files.createDirectories(writable);
        System.loadLibrary("mendora");
        System.loadLibrary("mendora_android_probe");
        System.loadLibrary("mendora_present_probe");
        AndroidProbe.observe();
        renderer = Executors.newSingleThreadExecutor(r -> new Thread(r, "GLThread"));
        try {
            String why = onRenderer(() -> PresentProbe.makeHostContext(WIDTH, HEIGHT));
            if (why != null) {
                System.out.println("FAILED: the host's context: " + why);
                System.exit(1);
            }
            LoomRenderer.nativeSetPaths(Paths.get(args[0]).toAbsolutePath().toString(), writable.toString());
            play();
        } finally {
            renderer.shutdown();
        }
        if (failures > 0) {
            System.out.println(failures + " check(s) failed; the engine's log:");
            Arrays.asList(AndroidProbe.takeLogLines()).forEach(line -> System.out.println("  " + line));
            System.exit(1);
        }
        System.out.println("surface presents: all checks passed");
    }

    private static void play() throws Exception {
        onRenderer(() -> {
            AndroidProbe.useSimulatedClock();
            LoomRenderer.nativeInit(WIDTH, HEIGHT);
        });
        Present first = frame();
        check(first != null && first.copied == WHOLE, "the first frame on a new surface is copied whole: " + first);
        checkScene("MainScene", "the game opens on the home screen");
        Segment home = segment("preserved", 1, 1.0);
        check(home.partial == home.frames, "each frame of the home screen's pulsing buttons copies a part: " + home);

        tap("Images/0_MainScene/button_play.png");
        waitSeconds(0.6);
        checkScene("CharacterSelection", "play leads to character selection");
        waitSeconds(1.2);
        tap("Images/CharacterSelection/girl.png");
        waitSeconds(0.6);
        checkScene("ClotheSelection", "the girl leads to the shirt's cloth");
        // The cloth's banner springs in and comes to rest: a buffer two frames old lacks its last
        // two moves. Then it stays, and all is still.
        Segment arriving = segment("aged", 2, 1.5);
        check(arriving.moreThanThisFrame > 0,
              "a buffer two frames old gets more than the frame's own boxes: " + arriving);
        Segment still = segment("preserved", 1, 1.0);
        check(still.nothing >= 30, "a still screen's presents copy no pixel: " + still);
        // The banner flies off, and the still screen copies nothing once each buffer has its last move.
        Segment leaving = segment("aged", 3, 1.0);
        check(leaving.moreThanThisFrame > 0 && leaving.nothing >= 30,
              "three buffers in turn: more than the frame's own boxes while the banner leaves, then nothing: "
                  + leaving);

        segment("preserved", 1, 0.0);
        tap("Images/ClotheSelection/ClotheGrid/cloth_2_grid.png");
        waitSeconds(0.6);
        tap("Images/BaseScene/button_next.png");
        waitSeconds(0.6);
        checkScene("IroningScene", "the cloth leads to the ironing station");
        tap("Images/IroningScene/WaterSpray/bottle.png");
        // The station: the spray and the water spots change a part of the frame, every frame.
        for (int age = 0; age <= 3; age++) {
            Segment station = age == 0 ? segment("preserved", 1, 0.5) : segment("aged", age, 0.5);
            check(station.partial > station.frames / 2, "the station's frames copy a part: " + station);
        }
        for (String kind : new String[] {"age-zero", "unknown"}) {
            Segment forgetful = segment(kind, 1, 0.25);
            check(forgetful.whole == forgetful.frames,
                  "the station, a buffer told " + kind + ": all copied: " + forgetful);
        }
    }

    // ---- the surface and its presents -----------------------------------------------------------

    /** How the presents of a stretch of play went. */
    private static final class Segment {
        final String what;
        int frames;
        int nothing;            // copied no pixel
        int partial;            // copied some, not all
        int whole;              // copied all
        int moreThanThisFrame;  // copied more than this frame redrew, and not all

        Segment(String what) {
            this.what = what;
        }

        @Override
        public String toString() {
            return what + ": " + frames + " frames, " + nothing + " copying nothing, " + partial + " a part ("
                + moreThanThisFrame + " more than their own), " + whole + " all";
        }
    }

    private static Segment current = new Segment("the start");

    /** The surface becomes `kind` of `count` buffers, and the game plays on for the seconds given. */
    private static Segment segment(String kind, int count, double seconds) throws Exception {
        surfaceKind = kind;
        check(onRenderer(() -> PresentProbe.useSurface(kind, count)), "the surface can become " + kind + " " + count);
        current = new Segment(kind + " x" + count + " in " + lastScene());
        waitSeconds(seconds);
        if (current.frames > 0) {
            System.out.println("  " + current);
        }
        return current;
    }

    /**
     * Whatever was copied, the buffer shows the frame; the pixels copied are this frame's boxes
     * where the buffer holds the last frame (none when nothing changed), at least the boxes of
     * every frame it missed where it is older (none when none of them changed), and all of them
     * where it holds nothing or nobody can tell.
     */
    private static void checkPresent(Present p) {
        String what = "present " + presents.size() + " (" + current.what + ", " + p + ")";
        check(p.unlike == 0, what + ": the buffer shows the frame");
        check(p.asked == askedBefore + 1, what + ": the engine asked what the buffer holds");
        askedBefore = p.asked;
        // The frames drawn since the buffer last showed one: this one and the age - 1 before it.
        long mostMissed = 0;
        long allMissed = 0;
        for (int i = 0; i < Math.max(p.toldAge, 1) && i < presents.size(); i++) {
            long redrawn = presents.get(presents.size() - 1 - i).redrawn;
            mostMissed = Math.max(mostMissed, redrawn);
            allMissed += redrawn;
        }
        switch (surfaceKind) {
            case "preserved" -> check(p.copied == p.redrawn, what + ": this frame's boxes are copied");
            case "aged" -> {
                if (p.toldAge == 0) {
                    check(p.copied == WHOLE, what + ": a buffer of age 0 is copied whole");
                } else if (p.toldAge == 1) {
                    check(p.copied == p.redrawn, what + ": a buffer one frame old gets this frame's boxes");
                } else {
                    check(p.copied >= mostMissed,
                          what + ": at least the boxes of each frame the buffer missed are copied");
                    check(allMissed > 0 || p.copied == 0,
                          what + ": nothing is copied when the frames it missed were still");
                }
            }
            default -> check(p.copied == WHOLE, what + ": a buffer holding nothing is copied whole");
        }
        current.frames++;
        if (p.copied == 0) {
            current.nothing++;
        } else if (p.copied == WHOLE) {
            current.whole++;
        } else {
            current.partial++;
            current.moreThanThisFrame += p.copied > p.redrawn ? 1 : 0;
        }
    }

    // ---- the frames -----------------------------------------------------------------------------

    /** One frame drawn and presented, then the buffers swapped; every present is checked. */
    private static Present frame() throws Exception {
        Present present = onRenderer(() -> {
            AndroidProbe.advanceClock(FRAME);
            LoomRenderer.nativeRender();
            Present p = Present.of(PresentProbe.lastPresent());
            if (!PresentProbe.swap()) {
                throw new IllegalStateException("the host cannot make its next buffer current");
            }
            return p;
        });
        scenes.addAll(Arrays.asList(AndroidProbe.takeScenes()));
        check(present != null, "the engine has a screen");
        if (present != null) {
            presents.add(present);
            checkPresent(present);
        }
        return present;
    }

    private static void waitSeconds(double seconds) throws Exception {
        for (long i = Math.round(seconds / FRAME); i > 0; i--) {
            frame();
        }
    }

    /** A finger down on the picture and up a frame later, as a child taps it. */
    private static void tap(String picture) throws Exception {
        float[] at = onRenderer(() -> AndroidProbe.pictureCentre(picture));
        check(at != null, "the picture shows, to be tapped: " + picture);
        if (at == null) {
            return;
        }
        onRenderer(() -> LoomRenderer.nativeTouchesBegin(0, at[0], at[1]));
        frame();
        onRenderer(() -> LoomRenderer.nativeTouchesEnd(0, at[0], at[1]));
        frame();
    }

    // ---- checks and helpers ---------------------------------------------------------------------

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    private static String lastScene() {
        return scenes.isEmpty() ? "" : scenes.get(scenes.size() - 1);
    }

    private static void checkScene(String expected, String what) {
        check(expected.equals(lastScene()), what + ": expected <" + expected + "> got <" + lastScene() + ">");
    }

    private static <T> T onRenderer(Callable<T> work) throws Exception {
        return renderer.submit(work).get();
    }

    private static void onRenderer(Runnable work) throws Exception {
        renderer.submit(work).get();
    }
}
