package org.loom.test;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** A host class whose static methods record what they receive, for the engine to call. */
public final class HostProbe {
    private HostProbe() {}

    public static final List<String> texts = Collections.synchronizedList(new ArrayList<>());
    public static final List<Long> longs = Collections.synchronizedList(new ArrayList<>());
    public static final List<String> ranOn = Collections.synchronizedList(new ArrayList<>());

    public static String echo(String text) {
        texts.add(text);
        return text;
    }

    public static void takeLong(String tag, long value) {
        texts.add(tag);
        longs.add(value);
    }

    public static long negate(long value) {
        return -value;
    }

    public static int twice(int value) {
        return 2 * value;
    }

    public static boolean isEven(int value) {
        return value % 2 == 0;
    }

    public static boolean both(boolean a, boolean b) {
        return a && b;
    }

    public static String nothing() {
        return null;
    }

    public static void fail() {
        throw new IllegalStateException("host failure");
    }

    public static int failInt() {
        throw new IllegalStateException("host failure");
    }

    public static void ran(String tag) {
        ranOn.add(tag + "@" + Thread.currentThread().getName());
    }
}
