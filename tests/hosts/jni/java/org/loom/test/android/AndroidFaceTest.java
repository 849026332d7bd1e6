package org.loom.test.android;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.Objects;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import org.loom.LoomActivity;
import org.loom.LoomRenderer;
import org.loom.test.HostCallCapture;

/**
 * The module as an Android app runs it, in a real VM under -Xcheck:jni, with the reference Java
 * host: the paths from the app, then the first minute of play through the renderer natives on a
 * renderer thread, stepped at 1/60 s of simulated time.
 *
 * <ul>
 *   <li>"sound": LoomAudio hears the music, the voices and the clicks, background pauses the
 *       music and foreground resumes it; the settings go to the given folder only.
 *   <li>"silent": no LoomAudio on the class path: the game plays on and says so once.
 *   <li>"bad-paths": unusable paths are reported in the log and the message box; the game runs.
 * </ul>
 *
 * Arguments: the mode, the built resource tree, a folder of its own for the run. The environment
 * names decoy folders (LOOM_RESOURCE_ROOT, LOOM_WRITABLE_DIR, HOME, XDG_DATA_HOME) under it, which
 * must stay empty. Exits 1 when a check fails.
 */
public final class AndroidFaceTest {
    private static final String RENDERER_THREAD = "GLThread";
    private static final double FRAME = 1.0 / 60.0;
    // Half of 4:3's 1024 x 768: the software renderer draws every frame of the minute, and the
    // game lays itself out for any surface.
    private static final int WIDTH = 512;
    private static final int HEIGHT = 384;
    private static final String NO_AUDIO_LINE = "audio: the app has no org.loom.LoomAudio class; the game plays without sound";

    private static int failures = 0;
    private static ExecutorService renderer;
    private static final List<String> logLines = new ArrayList<>();
    private static final List<String> scenes = new ArrayList<>();
    private static Path run;

    private AndroidFaceTest() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 3 || !List.of("sound", "silent", "bad-paths").contains(args[0])) {
            System.out.println("FAILED: usage: AndroidFaceTest sound|silent|bad-paths RESOURCES RUN_DIR");
            System.exit(2);
        }
        String mode = args[0];
        run = Paths.get(args[2]).toAbsolutePath();
        deleteTree(run);
        for (String decoy : List.of("decoy-resources", "decoy-writable", "decoy-home", "decoy-xdg")) {
            Files.createDirectories(run.resolve(decoy));
        }
        HostCallCapture.install();
        System.loadLibrary("mendora");
        System.loadLibrary("mendora_android_probe");
        AndroidProbe.observe();
        renderer = Executors.newSingleThreadExecutor(r -> new Thread(r, RENDERER_THREAD));
        try {
            switch (mode) {
                case "sound" -> sound(Paths.get(args[1]));
                case "silent" -> silent(Paths.get(args[1]));
                default -> badPaths();
            }
            for (String decoy : List.of("decoy-resources", "decoy-writable", "decoy-home", "decoy-xdg")) {
                checkEquals(List.of(), filesUnder(run.resolve(decoy)), "nothing is written in " + decoy);
            }
        } finally {
            renderer.shutdown();
        }
        if (failures > 0) {
            System.out.println(failures + " check(s) failed; the engine's log:");
            logLines.forEach(line -> System.out.println("  " + line));
            System.exit(1);
        }
        System.out.println("android face (" + mode + "): all checks passed");
    }

    // ---- checks and helpers -------------------------------------------------------------------

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        check(Objects.equals(expected, actual), what + ": expected <" + expected + "> got <" + actual + ">");
    }

    private static <T> T onRenderer(Callable<T> work) throws Exception {
        return renderer.submit(work).get();
    }

    private static void onRenderer(Runnable work) throws Exception {
        renderer.submit(work).get();
    }

    private static void collect() {
        logLines.addAll(Arrays.asList(AndroidProbe.takeLogLines()));
        scenes.addAll(Arrays.asList(AndroidProbe.takeScenes()));
    }

    /** Simulated time passes: one frame each 1/60 s. */
    private static void waitSeconds(double seconds) throws Exception {
        long frames = Math.round(seconds / FRAME);
        onRenderer(() -> {
            for (long i = 0; i < frames; i++) {
                AndroidProbe.advanceClock(FRAME);
                LoomRenderer.nativeRender();
            }
        });
        collect();
    }

    private static void start() throws Exception {
        onRenderer(() -> {
            AndroidProbe.useSimulatedClock();
            LoomRenderer.nativeInit(WIDTH, HEIGHT);
            LoomRenderer.nativeRender();
        });
        collect();
    }

    /** A finger down on the picture and up a frame later, as a child taps it; false when it does not show. */
    private static boolean tap(String picture) throws Exception {
        float[] at = onRenderer(() -> AndroidProbe.pictureCentre(picture));
        check(at != null, "the picture shows, to be tapped: " + picture);
        if (at == null) {
            return false;
        }
        tapAt(at[0], at[1]);
        return true;
    }

    private static void tapAt(float x, float y) throws Exception {
        onRenderer(() -> {
            LoomRenderer.nativeTouchesBegin(0, x, y);
            AndroidProbe.advanceClock(FRAME);
            LoomRenderer.nativeRender();
            LoomRenderer.nativeTouchesEnd(0, x, y);
            AndroidProbe.advanceClock(FRAME);
            LoomRenderer.nativeRender();
        });
        collect();
    }

    private static String lastScene() {
        return scenes.isEmpty() ? "" : scenes.get(scenes.size() - 1);
    }

    /** Every host call since the last take must have come on the renderer thread. */
    private static List<String> audioCalls() {
        List<String> lines = new ArrayList<>();
        for (HostCallCapture.Call call : HostCallCapture.take()) {
            if (call.classPath.equals("org/loom/LoomAudio")) {
                lines.add(call.line());
                check(call.thread.equals(RENDERER_THREAD), "LoomAudio is called on the game thread: " + call);
            }
        }
        return lines;
    }

    /** The expected calls appear in this order among the actual ones. */
    private static void checkInOrder(List<String> expected, List<String> actual, String what) {
        int at = 0;
        for (String call : actual) {
            if (at < expected.size() && call.equals(expected.get(at))) {
                at++;
            }
        }
        check(at == expected.size(), what + ": expected in order " + expected + " within " + actual);
    }

    private static List<String> filesUnder(Path root) throws IOException {
        if (!Files.exists(root)) {
            return List.of();
        }
        try (Stream<Path> walk = Files.walk(root)) {
            return walk.filter(Files::isRegularFile).map(p -> root.relativize(p).toString()).sorted()
                       .collect(Collectors.toList());
        }
    }

    private static void copyTree(Path from, Path to) throws IOException {
        try (Stream<Path> walk = Files.walk(from)) {
            for (Path source : (Iterable<Path>) walk::iterator) {
                Path target = to.resolve(from.relativize(source).toString());
                if (Files.isDirectory(source)) {
                    Files.createDirectories(target);
                } else {
                    Files.copy(source, target, StandardCopyOption.REPLACE_EXISTING);
                }
            }
        }
    }

    private static void deleteTree(Path root) throws IOException {
        if (!Files.exists(root)) {
            return;
        }
        try (Stream<Path> walk = Files.walk(root)) {
            for (Path p : walk.sorted(Comparator.reverseOrder()).collect(Collectors.toList())) {
                Files.delete(p);
            }
        }
    }

    /** The app's own folders: a copy of the resource tree and an empty files folder. */
    private static Path[] appFolders(Path resources) throws IOException {
        Path root = run.resolve("app/resources");
        copyTree(resources, root);
        Path writable = run.resolve("app/files");
        Files.createDirectories(writable);
        return new Path[] {root, writable};
    }

    /** Home, character selection, the girl, the shirt's cloth: what every mode that plays does. */
    private static void firstScreens() throws Exception {
        waitSeconds(0.5);
        checkEquals("MainScene", lastScene(), "the game opens on the home screen");
        if (tap("Images/0_MainScene/button_play.png")) {
            waitSeconds(0.6);
            checkEquals("CharacterSelection", lastScene(), "play leads to character selection");
            waitSeconds(1.2);
            if (tap("Images/CharacterSelection/girl.png")) {
                waitSeconds(0.6);
                checkEquals("ClotheSelection", lastScene(), "the girl leads to the shirt's cloth");
                waitSeconds(2.0);
            }
        }
    }

    // ---- the modes ----------------------------------------------------------------------------

    private static void sound(Path resources) throws Exception {
        Path[] folders = appFolders(resources);
        List<String> resourceFiles = filesUnder(folders[0]);
        // The activity's onCreate, on its own thread, before the renderer starts.
        LoomRenderer.nativeSetPaths(folders[0].toString(), folders[1].toString());
        start();
        waitSeconds(0.05);
        checkEquals(List.of("MainScene"), scenes, "the home screen runs first");
        List<String> home = audioCalls();
        checkEquals(List.of("stopMusic", "playMusic|Sounds/tailor_bgm_loop.wav|true"),
                    home.stream().filter(c -> c.contains("Music")).collect(Collectors.toList()),
                    "the home screen starts its music, looping, from the beginning");
        waitSeconds(1.5);
        home.addAll(audioCalls());
        checkInOrder(List.of("playMusic|Sounds/tailor_bgm_loop.wav|true", "playEffect|Sounds/welcom_tailor.wav|false"),
                     home, "the welcome voice follows the music");

        tap("Images/0_MainScene/button_play.png");
        waitSeconds(0.6);
        checkEquals("CharacterSelection", lastScene(), "play leads to character selection");
        waitSeconds(1.2);
        checkInOrder(List.of("stopAllEffects", "playEffect|Sounds/click.wav|false", "playEffect|Sounds/select_kid.wav|false"),
                     audioCalls(), "the play button clicks, then the character voice asks for a kid");

        tap("Images/CharacterSelection/girl.png");
        waitSeconds(0.6);
        checkEquals("ClotheSelection", lastScene(), "the girl leads to the shirt's cloth");
        waitSeconds(2.0);
        checkInOrder(List.of("stopAllEffects", "playEffect|Sounds/click.wav|false", "playEffect|Sounds/design_shirts.wav|false"),
                     audioCalls(), "the girl clicks, then the cloth's voice");

        // The app goes to the background and comes back (GLSurfaceView's queueEvent: the renderer thread).
        onRenderer(LoomRenderer::nativeOnPause);
        checkEquals(List.of("pauseMusic"), audioCalls(), "background pauses the music and touches no effect");
        waitSeconds(2.0);
        checkEquals(List.of(), audioCalls(), "nothing sounds while in the background");
        onRenderer(LoomRenderer::nativeOnResume);
        checkEquals(List.of("resumeMusic"), audioCalls(), "foreground resumes the music");

        // The rest of the minute: a cloth picked, the board, waiting.
        waitSeconds(1.0);
        tap("Images/ClotheSelection/ClotheGrid/cloth_2_grid.png");
        waitSeconds(0.6);
        checkInOrder(List.of("stopAllEffects", "playEffect|Sounds/sprinkle.wav|false"), audioCalls(),
                     "a picked cloth sprinkles");
        waitSeconds(48.0);
        audioCalls();
        check(scenes.size() >= 3, "a minute of play went through the first screens: " + scenes);

        check(logLines.stream().noneMatch(l -> l.contains("LoomAudio")), "no complaint about sound: " + logLines);
        checkEquals(List.of(), HostCallCapture.take(LoomActivity.class), "no message box, no link, no end");
        Path settings = folders[1].resolve("settings.json");
        check(Files.isRegularFile(settings), "the settings file is in the app's files folder");
        if (Files.isRegularFile(settings)) {
            check(Files.readString(settings).contains("\"isAfterFirstSession\""), "it holds the first-session mark");
        }
        checkEquals(resourceFiles, filesUnder(folders[0]), "nothing is written among the resources");

        // A re-created activity gives the same paths: nothing to say. Others are refused.
        LoomRenderer.nativeSetPaths(folders[0].toString(), folders[1].toString());
        Path elsewhere = run.resolve("elsewhere");
        LoomRenderer.nativeSetPaths(elsewhere.toString(), elsewhere.toString());
        collect();
        checkEquals(1L, logLines.stream().filter(l -> l.startsWith("nativeSetPaths: the renderer has started")).count(),
                    "different paths after the start are refused, once, with a line");
        waitSeconds(0.5);
        check(!Files.exists(elsewhere), "nothing goes to the refused folder");
    }

    private static void silent(Path resources) throws Exception {
        check(!classExists("org.loom.LoomAudio"), "this run has no LoomAudio on its class path");
        Path[] folders = appFolders(resources);
        LoomRenderer.nativeSetPaths(folders[0].toString(), folders[1].toString());
        start();
        firstScreens();
        checkEquals(List.of("MainScene", "CharacterSelection", "ClotheSelection"), scenes,
                    "the game plays on without sound");
        onRenderer(LoomRenderer::nativeOnPause);
        waitSeconds(0.5);
        onRenderer(LoomRenderer::nativeOnResume);
        waitSeconds(0.5);
        checkEquals(List.of(NO_AUDIO_LINE),
                    logLines.stream().filter(l -> l.contains("LoomAudio")).collect(Collectors.toList()),
                    "one line says the game is silent");
        check(Files.isRegularFile(folders[1].resolve("settings.json")), "the settings file is in the app's files folder");
    }

    private static void badPaths() throws Exception {
        Path missing = run.resolve("no-such-resources");
        Path notAFolder = run.resolve("a-file");
        Files.writeString(notAFolder, "not a folder");
        Path noPictures = run.resolve("empty-resources");
        Files.createDirectories(noPictures);
        LoomRenderer.nativeSetPaths(null, "");
        LoomRenderer.nativeSetPaths("relative/resources", run.resolve("fine-files").toString());
        LoomRenderer.nativeSetPaths(noPictures.toString(), notAFolder.toString());
        LoomRenderer.nativeSetPaths(missing.toString(), notAFolder.toString());
        collect();
        List<String> reports = logLines.stream().filter(l -> l.startsWith("nativeSetPaths: ")).collect(Collectors.toList());
        checkEquals(List.of(
                        "nativeSetPaths: the resource root \"(null)\" cannot be used: no path was given (null)",
                        "nativeSetPaths: the writable folder \"\" cannot be used: the path is empty",
                        "nativeSetPaths: the resource root \"relative/resources\" cannot be used: it is not an absolute path",
                        "nativeSetPaths: the resource root \"" + noPictures + "\" cannot be used: it holds no readable Images folder",
                        "nativeSetPaths: the writable folder \"" + notAFolder + "\" cannot be used: it is not a folder",
                        "nativeSetPaths: the resource root \"" + missing + "\" cannot be used: No such file or directory",
                        "nativeSetPaths: the writable folder \"" + notAFolder + "\" cannot be used: it is not a folder"),
                    reports, "each unusable path is logged with why");
        List<String> boxes = HostCallCapture.take(LoomActivity.class);
        checkEquals(reports.size(), boxes.size(), "each one also reaches the message box: " + boxes);
        check(boxes.size() > 5 && boxes.get(5).equals("showMessageBox|Missing resources|The game's pictures and sounds "
                                                        + "cannot be read from \"" + missing + "\": No such file or directory."),
              "the box names the folder and why: " + boxes);

        // The game starts on the unusable root it was given: with no pictures it has no scene to
        // run, and it keeps running all the same, through touches, keys and the lifecycle.
        start();
        waitSeconds(2.0);
        tapAt(WIDTH / 2f, HEIGHT / 2f);
        onRenderer(() -> LoomRenderer.nativeKeyDown(LoomRenderer.KEYCODE_BACK));
        onRenderer(LoomRenderer::nativeOnPause);
        onRenderer(LoomRenderer::nativeOnResume);
        waitSeconds(3.0);
        check(AndroidProbe.frames() >= 300, "the frames go on: " + AndroidProbe.frames());
        check(logLines.stream().anyMatch(l -> l.startsWith("FileUtils: cannot read 0_MainScene/bg_splash.png: not found under "
                                                            + missing + "/Images/")),
              "pictures are looked for under the given root, and nowhere else");
        checkEquals(List.of(), HostCallCapture.take(LoomActivity.class).stream()
                                   .filter(box -> box.startsWith("showMessageBox|Missing file|")).collect(Collectors.toList()),
                    "no box for each missing picture: the report said it all");
        check(!Files.exists(run.resolve("fine-files/settings.json")), "a folder given before another is not used");
        checkEquals("not a folder", Files.readString(notAFolder), "the file given as the writable folder is untouched");
    }

    private static boolean classExists(String name) {
        try {
            Class.forName(name, false, AndroidFaceTest.class.getClassLoader());
            return true;
        } catch (ClassNotFoundException e) {
            return false;
        }
    }
}
