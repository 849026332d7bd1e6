package org.loom.test;

import java.util.List;
import org.loom.LoomRenderer;
import org.loom.test.bridge.HostLog;

/**
 * What the tests that call the library from many Java threads share: counted checks that end
 * the VM with 1 when one failed, a sleep that keeps the interrupt, and the child's taps on play
 * until character selection is there. Each test runs in a VM of its own, so the count is global.
 */
public final class ThreadTestSupport {
    private static int failures = 0;

    private ThreadTestSupport() {}

    public static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    /** Exits 1 after any failed check, else says that every check of `name` passed. */
    public static void finish(String name) {
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println(name + ": all checks passed");
    }

    public static void sleep(long millis) {
        try {
            Thread.sleep(millis);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    public static boolean reachedCharacterSelection(List<HostLog.Call> calls) {
        return calls.stream().anyMatch(
            c -> c.method.equals("GASendScreenMeasure") && c.args.toString().contains("Character"));
    }

    /**
     * The game runs on the wall clock, as on a phone: tap the play button (the home screen's
     * lower left) until character selection is there, as a child would while the buttons come in,
     * gathering the host calls into `calls`.
     */
    public static void tapPlayUntilCharacterSelection(List<HostLog.Call> calls) {
        for (int tries = 0; tries < 100 && !reachedCharacterSelection(calls); tries++) {
            LoomRenderer.nativeTouchesBegin(0, 375f, 500f);
            sleep(40);
            LoomRenderer.nativeTouchesEnd(0, 375f, 500f);
            sleep(160);
            calls.addAll(HostLog.take());
        }
    }
}
