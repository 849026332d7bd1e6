package org.loom.test.bridge;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** What the host doubles received: the calling method as the VM names it, its arguments and thread. */
public final class HostLog {
    private HostLog() {}

    /** One static call into a host double. */
    public static final class Call {
        public final String classPath;   // "com/pindleapps/AdNetworks/AdsHandler"
        public final String method;
        public final String descriptor;  // the Java method's own signature, "(Ljava/lang/String;J)V"
        public final List<Object> args;
        public final String thread;

        public Call(String classPath, String method, String descriptor, Object[] args, String thread) {
            this.classPath = classPath;
            this.method = method;
            this.descriptor = descriptor;
            this.args = Arrays.asList(args.clone());
            this.thread = thread;
        }

        @Override
        public String toString() {
            return classPath + "." + method + descriptor + " " + args + " on " + thread;
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    private static final StackWalker walker = StackWalker.getInstance(StackWalker.Option.RETAIN_CLASS_REFERENCE);

    /** Called by a host double with the arguments it received; the double itself is read off the stack. */
    public static void record(Object... args) {
        StackWalker.StackFrame caller = walker.walk(frames -> frames.skip(1).findFirst().orElseThrow());
        Call call = new Call(caller.getDeclaringClass().getName().replace('.', '/'), caller.getMethodName(),
                             caller.getDescriptor(), args, Thread.currentThread().getName());
        synchronized (calls) {
            calls.add(call);
        }
    }

    /** The calls since the last take. */
    public static List<Call> take() {
        synchronized (calls) {
            List<Call> taken = new ArrayList<>(calls);
            calls.clear();
            return taken;
        }
    }
}
