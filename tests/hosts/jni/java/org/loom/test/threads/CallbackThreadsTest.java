package org.loom.test.threads;

import com.pindleapps.AdNetworks.AdsHandler;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicBoolean;
import org.loom.LoomRenderer;
import org.loom.test.bridge.HostLog;

import static org.loom.test.ThreadTestSupport.check;
import static org.loom.test.ThreadTestSupport.finish;
import static org.loom.test.ThreadTestSupport.reachedCharacterSelection;
import static org.loom.test.ThreadTestSupport.sleep;
import static org.loom.test.ThreadTestSupport.tapPlayUntilCharacterSelection;

/**
 * The whole game in a real VM (run with -Xcheck:jni) while host threads of its own report ads
 * and sign-ins all at once, through a scene transition: the renderer thread renders on by the
 * wall clock, the child taps play, and every call the game makes into the host comes from the
 * renderer thread, the transition ends in character selection, and the ready report is what
 * that scene shows. Exits 1 when a check fails.
 */
public final class CallbackThreadsTest {
    private static final String RENDERER_THREAD = "GLThread";
    private static final int HOST_THREADS = 4;

    private CallbackThreadsTest() {}

    private static long shown(List<HostLog.Call> calls) {
        return calls.stream().filter(c -> c.method.equals("adMobPresentInterstaial")).count();
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("mendora");
        AtomicBoolean rendering = new AtomicBoolean(true);
        CountDownLatch started = new CountDownLatch(1);
        // The host's renderer: the game's one thread, rendering as a phone does, about 60 a second.
        Thread renderer = new Thread(() -> {
            LoomRenderer.nativeInit(1024, 768);
            started.countDown();
            while (rendering.get()) {
                LoomRenderer.nativeRender();
                sleep(16);
            }
        }, RENDERER_THREAD);
        renderer.start();
        started.await();
        List<HostLog.Call> calls = new ArrayList<>();

        AtomicBoolean reporting = new AtomicBoolean(true);
        List<Thread> hosts = new ArrayList<>();
        for (int t = 0; t < HOST_THREADS; t++) {
            final int thread = t;
            Thread host = new Thread(() -> {
                while (reporting.get()) {
                    AdsHandler.interstitialReady(8, "game_start");
                    AdsHandler.interstitialFailedToLoad(17, "game_start");
                    AdsHandler.signInStatus(2 + thread % 2);
                    AdsHandler.checkApplicationInstalled(thread);
                    sleep(2);
                }
            }, "host-" + t);
            host.start();
            hosts.add(host);
        }
        tapPlayUntilCharacterSelection(calls);
        // It shows the ready interstitial a little after it has come in.
        for (int tries = 0; tries < 50 && shown(calls) == 0; tries++) {
            sleep(100);
            calls.addAll(HostLog.take());
        }
        reporting.set(false);
        for (Thread host : hosts) {
            host.join();
        }
        sleep(200);
        rendering.set(false);
        renderer.join();
        calls.addAll(HostLog.take());

        for (HostLog.Call call : calls) {
            check(call.thread.equals(RENDERER_THREAD), "the game calls the host from its own thread: " + call);
        }
        check(reachedCharacterSelection(calls), "the transition ended in character selection: " + calls);
        check(shown(calls) == 1, "character selection shows the ready interstitial once: " + calls);
        finish("callback threads");
    }
}
