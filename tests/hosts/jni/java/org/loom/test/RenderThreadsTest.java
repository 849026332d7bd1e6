package org.loom.test;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicLong;
import org.loom.LoomRenderer;
import org.loom.test.bridge.HostLog;

import static org.loom.test.ThreadTestSupport.check;
import static org.loom.test.ThreadTestSupport.finish;
import static org.loom.test.ThreadTestSupport.reachedCharacterSelection;
import static org.loom.test.ThreadTestSupport.sleep;
import static org.loom.test.ThreadTestSupport.tapPlayUntilCharacterSelection;

/**
 * The whole game in a real VM (run with -Xcheck:jni) while four threads of the host call
 * nativeRender at once, as fast as they can, beside the renderer thread: the VM lives, their
 * frames are refused and logged once, only the renderer's frames run, and the touches those
 * threads send still reach the game on its own thread (the child taps play and gets character
 * selection). Exits 1 when a check fails.
 */
public final class RenderThreadsTest {
    private static final String RENDERER_THREAD = "GLThread";
    private static final int ROGUE_THREADS = 4;
    private static final String REFUSED = "nativeRender refused: not the thread of the latest nativeInit";

    private RenderThreadsTest() {}

    public static void main(String[] args) throws Exception {
        System.loadLibrary("mendora");
        System.loadLibrary("mendora_jni_probe");
        NativeProbe.captureLog();
        AtomicBoolean rendering = new AtomicBoolean(true);
        AtomicLong rendererFrames = new AtomicLong();
        CountDownLatch started = new CountDownLatch(1);
        Thread renderer = new Thread(() -> {
            LoomRenderer.nativeInit(1024, 768);
            started.countDown();
            while (rendering.get()) {
                LoomRenderer.nativeRender();
                rendererFrames.incrementAndGet();
                sleep(16);
            }
        }, RENDERER_THREAD);
        renderer.start();
        started.await();

        AtomicBoolean rogue = new AtomicBoolean(true);
        AtomicLong rogueCalls = new AtomicLong();
        List<Thread> rogues = new ArrayList<>();
        for (int t = 0; t < ROGUE_THREADS; t++) {
            Thread thread = new Thread(() -> {
                while (rogue.get()) {
                    LoomRenderer.nativeRender();
                    rogueCalls.incrementAndGet();
                }
            }, "rogue-" + t);
            thread.start();
            rogues.add(thread);
        }
        // One of them taps play (the home screen's lower left) until character selection is there.
        List<HostLog.Call> calls = new ArrayList<>();
        Thread tapper = new Thread(() -> {
            tapPlayUntilCharacterSelection(calls);
        }, "rogue-tapper");
        tapper.start();
        tapper.join();
        rogue.set(false);
        for (Thread thread : rogues) {
            thread.join();
        }
        rendering.set(false);
        renderer.join();
        calls.addAll(HostLog.take());

        String state = NativeProbe.directorState();
        long frames = Long.parseLong(state.replaceAll("^frames=(\\d+).*$", "$1"));
        List<String> log = Arrays.asList(NativeProbe.takeLog());
        check(rogueCalls.get() > 1000, "the other threads called nativeRender many times: " + rogueCalls.get());
        check(frames == rendererFrames.get(),
              "only the renderer's frames ran: " + state + " for " + rendererFrames.get() + " renderer frames");
        check(log.stream().filter(REFUSED::equals).count() == 1, "the refusal is logged once: " + log);
        check(reachedCharacterSelection(calls), "touches from another thread reached the game: " + calls);
        for (HostLog.Call call : calls) {
            check(call.thread.equals(RENDERER_THREAD), "the game calls the host from its own thread: " + call);
        }
        finish("render threads");
    }
}
