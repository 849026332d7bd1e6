package org.loom.test;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.loom.LoomActivity;
import org.loom.LoomRenderer;

/**
 * Drives libmendora.so in a real VM (run with -Xcheck:jni): the renderer natives from a renderer
 * thread, host calls into Java classes, texts both ways, 64-bit values, missing methods and the
 * hand-over of calls from other threads to the game thread. Exits 1 when a check fails.
 */
public final class JniSurfaceTest {
    private static final String PROBE = "org/loom/test/HostProbe";
    private static final String ECHO_SIG = "(Ljava/lang/String;)Ljava/lang/String;";
    private static final String RENDERER_THREAD = "GLThread";

    private static int failures = 0;
    private static ExecutorService renderer;

    private JniSurfaceTest() {}

    public static void main(String[] args) throws Exception {
        HostCallCapture.install();
        System.loadLibrary("mendora");
        System.loadLibrary("mendora_jni_probe");
        renderer = Executors.newSingleThreadExecutor(r -> new Thread(r, RENDERER_THREAD));
        try {
            onLoad();
            rendererNatives();
            inputFromOtherThreads();
            texts();
            numbersAndBooleans();
            missingMethodsAndFailures();
            callbacksRunOnTheGameThread();
            activity();
            directorBehindTheNatives();
        } finally {
            renderer.shutdown();
        }
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        // Returning normally: a native thread left attached would keep the VM from ending.
        System.out.println("jni surface: all checks passed");
    }

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        check(java.util.Objects.equals(expected, actual), what + ": expected <" + expected + "> got <" + actual + ">");
    }

    private static <T> T onRenderer(Callable<T> work) throws Exception {
        return renderer.submit(work).get();
    }

    private static void onRenderer(Runnable work) throws Exception {
        renderer.submit(work).get();
    }

    private static void onLoad() {
        checkEquals(0x00010004, NativeProbe.onLoadAgain(), "JNI_OnLoad answers JNI 1.4");
    }

    /** Strips the render step's wall-clock value, checking that it is within [0, 0.1]. */
    private static List<String> events() {
        List<String> result = new ArrayList<>();
        for (String event : NativeProbe.takeEntryEvents()) {
            if (event.startsWith("render ")) {
                String[] parts = event.substring(7).split("\\|");
                double dt = Double.parseDouble(parts[0]);
                check(dt >= 0.0 && dt <= 0.1, "frame step within [0, 0.1]: " + event);
                event = "render|" + parts[1];
            }
            result.add(event);
        }
        return result;
    }

    private static void rendererNatives() throws Exception {
        NativeProbe.installRecordingEntry(4);
        // Before the renderer starts no thread is the game thread, not even the one that loaded us.
        HostProbe.ranOn.clear();
        NativeProbe.runOnGameThread("before-init");
        checkEquals(new ArrayList<String>(), HostProbe.ranOn, "a callback before the renderer starts waits");
        boolean[] keys = onRenderer(() -> {
            LoomRenderer.nativeInit(1366, 768);
            LoomRenderer.nativeRender();
            LoomRenderer.nativeTouchesBegin(3, 10.5f, 20.25f);
            LoomRenderer.nativeTouchesMove(3, 11.0f, 700.5f);
            LoomRenderer.nativeTouchesEnd(3, 12.0f, 767.0f);
            LoomRenderer.nativeTouchesCancel(9, 0.0f, 0.0f);
            boolean back = LoomRenderer.nativeKeyDown(4);
            boolean menu = LoomRenderer.nativeKeyDown(82);
            LoomRenderer.nativeOnPause();
            LoomRenderer.nativeOnResume();
            LoomRenderer.nativeRender();
            return new boolean[] {back, menu};
        });
        checkEquals(Arrays.asList("before-init@" + RENDERER_THREAD), HostProbe.ranOn,
                    "a callback from before the renderer started runs in its first frame");
        check(keys[0], "the entry's answer for the back key comes back as true");
        check(!keys[1], "the entry's answer for the menu key comes back as false");
        checkEquals(Arrays.asList("init 1366 768|game", "render|game", "touch-began 3 10.5 20.25|game",
                                  "touch-moved 3 11 700.5|game", "touch-ended 3 12 767|game",
                                  "touch-cancelled 9 0 0|game", "key 4|game", "key 82|game", "pause|game",
                                  "resume|game", "render|game"),
                    events(), "renderer natives arrive in order, with their values, on the game thread");
    }

    private static void inputFromOtherThreads() throws Exception {
        LoomRenderer.nativeTouchesBegin(5, 1.0f, 2.0f);
        LoomRenderer.nativeOnPause();
        boolean back = LoomRenderer.nativeKeyDown(4);
        check(back, "back from another thread is answered as the engine's key");
        checkEquals(new ArrayList<String>(), events(), "nothing arrives before the next frame");
        onRenderer(LoomRenderer::nativeRender);
        checkEquals(Arrays.asList("touch-began 5 1 2|game", "pause|game", "key 4|game", "render|game"), events(),
                    "input from another thread runs on the game thread in the next frame");
    }

    private static Object[] lastCall() {
        return NativeProbe.lastHostCall();
    }

    private static void texts() {
        String[] samples = {"\u00e9 \u2702 \ud83d\ude00", "nul\u0000inside", "", "plain"};
        for (String sample : samples) {
            HostProbe.texts.clear();
            Object back = NativeProbe.call(PROBE, "echo", ECHO_SIG, new Object[] {sample});
            checkEquals(Arrays.asList(sample), HostProbe.texts, "Java receives the text intact");
            checkEquals(sample, back, "the answered text comes back intact");
            Object[] call = lastCall();
            check(call.length == 5 && Arrays.equals(sample.getBytes(StandardCharsets.UTF_8), (byte[]) call[4]),
                  "the engine holds the text as UTF-8: " + sample);
        }
        // A lone surrogate is not a character; it must not break the call.
        HostProbe.texts.clear();
        Object back = NativeProbe.call(PROBE, "echo", ECHO_SIG, new Object[] {"x\ud83d"});
        checkEquals("x\ufffd", back, "a lone surrogate becomes U+FFFD");
        checkEquals(null, NativeProbe.call(PROBE, "nothing", "()Ljava/lang/String;", new Object[0]),
                    "a null answer is no text");
    }

    private static void numbersAndBooleans() {
        HostProbe.longs.clear();
        NativeProbe.call(PROBE, "takeLong", "(Ljava/lang/String;J)V", new Object[] {"slot", -5_000_000_000L});
        checkEquals(Arrays.asList(-5_000_000_000L), HostProbe.longs, "a negative 64-bit argument keeps its value");
        checkEquals(-5_000_000_000L, NativeProbe.call(PROBE, "negate", "(J)J", new Object[] {5_000_000_000L}),
                    "a 64-bit answer keeps its value");
        checkEquals(Long.MIN_VALUE + 1, NativeProbe.call(PROBE, "negate", "(J)J", new Object[] {Long.MAX_VALUE}),
                    "64-bit extremes");
        checkEquals(-42, NativeProbe.call(PROBE, "twice", "(I)I", new Object[] {-21}), "int in and out");
        checkEquals(true, NativeProbe.call(PROBE, "isEven", "(I)Z", new Object[] {4}), "boolean true");
        checkEquals(false, NativeProbe.call(PROBE, "isEven", "(I)Z", new Object[] {3}), "boolean false");
        checkEquals(true, NativeProbe.call(PROBE, "both", "(ZZ)Z", new Object[] {true, true}), "boolean arguments");
        checkEquals(false, NativeProbe.call(PROBE, "both", "(ZZ)Z", new Object[] {true, false}), "boolean arguments");
    }

    private static void expectNotFound(String classPath, String method, String signature, Object[] args,
                                       Object neutral) {
        Object answer = NativeProbe.call(classPath, method, signature, args);
        checkEquals(neutral, answer, "neutral result of missing " + classPath + "." + method + " " + signature);
        Object[] call = lastCall();
        checkEquals(Boolean.FALSE, call[3], "observed as not found: " + method + " " + signature);
        // The next call works: no exception was left pending.
        checkEquals("after", NativeProbe.call(PROBE, "echo", ECHO_SIG, new Object[] {"after"}),
                    "a call after the failed lookup");
    }

    private static void missingMethodsAndFailures() {
        expectNotFound(PROBE, "echo", "(I)Ljava/lang/String;", new Object[] {1}, null);
        expectNotFound(PROBE, "isEven", "(J)Z", new Object[] {1L}, false);
        expectNotFound(PROBE, "noSuchMethod", "()I", new Object[0], 0);
        expectNotFound("com/pindleapps/NoSuchClass", "anything", "()J", new Object[0], 0L);
        expectNotFound("com/pindleapps/AdNetworks/AdsHandler", "NetworkIsPresent", "()I", new Object[0], 0);

        checkEquals(null, NativeProbe.call(PROBE, "fail", "()V", new Object[0]), "a throwing void method");
        checkEquals(Boolean.TRUE, lastCall()[3], "a throwing method was found");
        checkEquals(0, NativeProbe.call(PROBE, "failInt", "()I", new Object[0]), "a throwing method gives 0");
        checkEquals("after", NativeProbe.call(PROBE, "echo", ECHO_SIG, new Object[] {"after"}),
                    "a call after a throwing one");
    }

    private static void callbacksRunOnTheGameThread() throws Exception {
        HostProbe.ranOn.clear();
        NativeProbe.runOnGameThread("from-main");
        checkEquals(new ArrayList<String>(), HostProbe.ranOn, "a callback from another thread waits for the frame");
        onRenderer(LoomRenderer::nativeRender);
        checkEquals(Arrays.asList("from-main@" + RENDERER_THREAD), HostProbe.ranOn,
                    "a callback from another thread runs on the game thread in the next frame");

        HostProbe.ranOn.clear();
        List<String> seenInline = onRenderer(() -> {
            NativeProbe.runOnGameThread("inline");
            return new ArrayList<>(HostProbe.ranOn);
        });
        checkEquals(Arrays.asList("inline@" + RENDERER_THREAD), seenInline, "on the game thread it runs at once");

        HostProbe.ranOn.clear();
        check(NativeProbe.callFromNativeThread("native"), "a natively created thread finds the host class");
        check(HostProbe.ranOn.size() == 1 && HostProbe.ranOn.get(0).startsWith("native@"),
              "a natively created thread is attached for the call: " + HostProbe.ranOn);
        events();
    }

    private static void directorBehindTheNatives() throws Exception {
        NativeProbe.useDefaultEntry();
        HostCallCapture.take(LoomActivity.class);
        String state = onRenderer(() -> {
            LoomRenderer.nativeInit(1024, 768);
            LoomRenderer.nativeRender();
            LoomRenderer.nativeTouchesBegin(1, 5.0f, 5.0f);
            LoomRenderer.nativeTouchesEnd(1, 5.0f, 5.0f);
            boolean back = LoomRenderer.nativeKeyDown(4);
            LoomRenderer.nativeRender();
            return NativeProbe.directorState() + " back=" + back;
        });
        Matcher m =
            Pattern.compile("frames=2 total=(\\S+) pixels=1024x768 back=false").matcher(state);
        check(m.matches(), "the director ran two frames on a 1024x768 view, no scene took back: " + state);
        if (m.matches()) {
            double total = Double.parseDouble(m.group(1));
            check(total >= 0.0 && total <= 0.1, "two frames advance by at most 0.1 s after the first: " + state);
        }
        NativeProbe.endDirector();
        onRenderer(() -> {
            LoomRenderer.nativeRender();
            LoomRenderer.nativeRender();
        });
        checkEquals(Arrays.asList("terminateProcess"), HostCallCapture.take(LoomActivity.class),
                    "the end of the director reaches LoomActivity.terminateProcess once");
    }

    private static void activity() {
        HostCallCapture.take(LoomActivity.class);
        NativeProbe.openURL("market://details?id=com.pindleapps.velmora");
        NativeProbe.messageBox("Le message \u00e9", "Assert error");
        NativeProbe.terminateProcess();
        checkEquals(Arrays.asList("openURL|market://details?id=com.pindleapps.velmora",
                                  "showMessageBox|Assert error|Le message \u00e9", "terminateProcess"),
                    HostCallCapture.take(LoomActivity.class), "links, the message box and the end go to LoomActivity");
    }
}
