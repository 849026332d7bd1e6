package org.loom.test.bridge;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Objects;
import java.util.Set;
import java.util.TreeSet;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import org.loom.LoomRenderer;
import org.loom.test.HostCallCapture;

/**
 * The game's host bridge in a real VM (run with -Xcheck:jni): every outbound wrapper once, from
 * the game thread, against the host doubles under com/ ("present"), against the reference Java
 * host of hosts/android ("reference"), or with no host class on the class path ("absent"); with
 * the doubles, every native entry point too. Exits 1 when a check fails.
 */
public final class JniBridgeTest {
    static final String RENDERER_THREAD = "GLThread";

    private static int failures = 0;
    private static ExecutorService renderer;

    private JniBridgeTest() {}

    public static void main(String[] args) throws Exception {
        List<String> modes = List.of("present", "reference", "absent");
        if (args.length != 1 || !modes.contains(args[0])) {
            System.out.println("FAILED: usage: JniBridgeTest present|reference|absent");
            System.exit(2);
        }
        String mode = args[0];
        boolean present = mode.equals("present");
        HostCallCapture.install();
        System.loadLibrary("mendora");
        System.loadLibrary("mendora_bridge_probe");
        renderer = Executors.newSingleThreadExecutor(r -> new Thread(r, RENDERER_THREAD));
        try {
            BridgeProbe.observe();
            startTheGame(mode);
            Set<String> reached = outboundTable(mode);
            if (!mode.equals("absent")) {
                PresentHost.checkEveryHostMethodWasReached(reached);
            }
            if (present) {
                PresentHost.nullAnswers();
                PresentHost.inbound();
                PresentHost.surfaceRecreated();
            }
        } finally {
            renderer.shutdown();
        }
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("jni bridge (" + mode + "): all checks passed");
    }

    static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    static void checkEquals(Object expected, Object actual, String what) {
        check(Objects.equals(expected, actual), what + ": expected <" + describe(expected) + "> got <"
                                                    + describe(actual) + ">");
    }

    /** A value with the Java types of its parts, so that 5 (Integer) and 5 (Long) read differently. */
    static String describe(Object value) {
        if (value instanceof List<?>) {
            List<String> parts = new ArrayList<>();
            for (Object item : (List<?>) value) {
                parts.add(describe(item));
            }
            return parts.toString();
        }
        return value == null ? "null" : value + ":" + value.getClass().getSimpleName();
    }

    static <T> T onRenderer(Callable<T> work) throws Exception {
        return renderer.submit(work).get();
    }

    static void onRenderer(Runnable work) throws Exception {
        renderer.submit(work).get();
    }

    /** The renderer's first start runs the whole game: one analytics start, with or without a host. */
    private static void startTheGame(String mode) throws Exception {
        onRenderer(() -> {
            LoomRenderer.nativeInit(1024, 768);
            LoomRenderer.nativeRender();
        });
        long starts = Arrays.stream(BridgeProbe.takeObservedCalls())
                          .filter(c -> c.startsWith("com/pindleapps/AdNetworks/AdsHandler.GAStartServices "))
                          .count();
        checkEquals(1L, starts, "the game started once and started analytics once");
        List<HostLog.Call> received = HostLog.take();
        check(mode.equals("present") || received.isEmpty(), "no host double is reached when none is on the class path");
        List<HostCallCapture.Call> reference = HostCallCapture.take();
        check(mode.equals("reference") == reference.stream().anyMatch(c -> c.method.equals("GAStartServices")),
              "the reference host hears the analytics start when it is there: " + reference);
    }

    /** What the host received of one row's call, in one form whichever host it was. */
    private static List<HostLog.Call> received(String mode) {
        if (!mode.equals("reference")) {
            return HostLog.take();
        }
        List<HostLog.Call> calls = new ArrayList<>();
        for (HostCallCapture.Call call : HostCallCapture.take()) {
            calls.add(new HostLog.Call(call.classPath, call.method, call.descriptor(), call.args.toArray(), call.thread));
        }
        return calls;
    }

    /** Each row: the answer, the call as the seam made it, and the call as the Java method got it.
     *  Answers the host methods that were reached ("class.method"). */
    private static Set<String> outboundTable(String mode) throws Exception {
        boolean present = mode.equals("present");
        boolean found = !mode.equals("absent");
        Set<String> reached = new TreeSet<>();
        int count = BridgeProbe.rowCount();
        check(count > 70, "the table has a row for every wrapper: " + count);
        for (int i = 0; i < count; i++) {
            Object[] row = BridgeProbe.row(i);
            String name = (String) row[0];
            String classPath = (String) row[1];
            String method = (String) row[2];
            String signature = (String) row[3];
            List<Object> expectedArgs = Arrays.asList((Object[]) row[4]);
            Object expectedAnswer = present ? row[5] : row[6];

            received(mode);
            BridgeProbe.takeObservedCalls();
            final int index = i;
            Object answer = onRenderer(() -> BridgeProbe.invoke(index));
            List<String> observed = Arrays.asList(BridgeProbe.takeObservedCalls());
            List<HostLog.Call> received = received(mode);

            checkEquals(expectedAnswer, answer, name + ": answer");
            if (classPath == null) {
                checkEquals(List.of(), observed, name + ": no host call");
                checkEquals(List.of(), received, name + ": nothing reaches the host");
                continue;
            }
            checkEquals(List.of(classPath + "." + method + " " + signature + (found ? " found" : " missing")),
                        observed, name + ": the call through the seam");
            if (!found) {
                checkEquals(List.of(), received, name + ": nothing reaches the host");
                continue;
            }
            if (received.size() != 1) {
                check(false, name + ": one call reaches the host, got " + received);
                continue;
            }
            HostLog.Call call = received.get(0);
            reached.add(call.classPath + "." + call.method);
            checkEquals(classPath + "." + method, call.classPath + "." + call.method, name + ": host method");
            // The Java method's own descriptor: an argument the table drops has no parameter.
            checkEquals(signature, call.descriptor, name + ": the Java method's signature");
            checkEquals(expectedArgs, call.args, name + ": the arguments as Java got them");
            checkEquals(RENDERER_THREAD, call.thread, name + ": called on the caller's (game) thread");
        }
        return reached;
    }
}
