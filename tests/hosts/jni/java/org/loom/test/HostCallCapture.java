package org.loom.test;

import java.lang.invoke.MethodType;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Iterator;
import java.util.List;
import java.util.logging.Handler;
import java.util.logging.Level;
import java.util.logging.LogRecord;
import java.util.logging.Logger;
import org.loom.HostCallLog;

/** Keeps what the reference host's classes record of the module's calls (HostCallLog's records). */
public final class HostCallCapture extends Handler {
    /** One static call into a reference host class. */
    public static final class Call {
        public final String classPath;   // "org/loom/LoomAudio"
        public final String method;
        public final List<Object> args;
        public final String thread;

        Call(String classPath, String method, Object[] args, String thread) {
            this.classPath = classPath;
            this.method = method;
            this.args = args == null ? List.of() : Arrays.asList(args.clone());
            this.thread = thread;
        }

        /** The Java method's own signature, "(Ljava/lang/String;Z)I"; the host classes overload nothing. */
        public String descriptor() {
            try {
                for (Method m : Class.forName(classPath.replace('/', '.')).getDeclaredMethods()) {
                    if (m.getName().equals(method)) {
                        return MethodType.methodType(m.getReturnType(), m.getParameterTypes()).toMethodDescriptorString();
                    }
                }
            } catch (ClassNotFoundException e) {
                return "no class " + classPath;
            }
            return "no method " + method;
        }

        /** "method|arg|arg". */
        public String line() {
            StringBuilder text = new StringBuilder(method);
            for (Object arg : args) {
                text.append('|').append(arg);
            }
            return text.toString();
        }

        @Override
        public String toString() {
            return classPath + "." + line() + " on " + thread;
        }
    }

    private static final HostCallCapture INSTANCE = new HostCallCapture();
    private static boolean installed = false;
    private final List<Call> calls = new ArrayList<>();

    private HostCallCapture() {}

    /** From now on every recorded call is kept. */
    public static synchronized void install() {
        if (installed) {
            return;
        }
        installed = true;
        Logger logger = HostCallLog.LOGGER;
        logger.setUseParentHandlers(false);
        logger.setLevel(Level.ALL);
        INSTANCE.setLevel(Level.ALL);
        logger.addHandler(INSTANCE);
    }

    @Override
    public void publish(LogRecord record) {
        Call call = new Call(record.getSourceClassName().replace('.', '/'), record.getSourceMethodName(),
                             record.getParameters(), Thread.currentThread().getName());
        synchronized (calls) {
            calls.add(call);
        }
    }

    @Override
    public void flush() {}

    @Override
    public void close() {}

    /** Every call since the last take. */
    public static List<Call> take() {
        synchronized (INSTANCE.calls) {
            List<Call> taken = new ArrayList<>(INSTANCE.calls);
            INSTANCE.calls.clear();
            return taken;
        }
    }

    /** The calls into one class since the last take of it, as "method|arg|arg"; the others stay. */
    public static List<String> take(Class<?> host) {
        List<String> lines = new ArrayList<>();
        synchronized (INSTANCE.calls) {
            for (Iterator<Call> it = INSTANCE.calls.iterator(); it.hasNext();) {
                Call call = it.next();
                if (call.classPath.equals(host.getName().replace('.', '/'))) {
                    lines.add(call.line());
                    it.remove();
                }
            }
        }
        return lines;
    }
}
