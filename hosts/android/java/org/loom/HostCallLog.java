package org.loom;

import java.util.logging.Level;
import java.util.logging.LogRecord;
import java.util.logging.Logger;

/**
 * Where the reference host's methods say that the module called them: one record at FINE on the
 * logger "org.loom.host" (silent unless the app turns that level on), naming the class and the
 * method. The arguments ride along as the record's parameters; the message itself never holds
 * them, because some are ids or keys that have no place in a device log.
 */
public final class HostCallLog {
    public static final Logger LOGGER = Logger.getLogger("org.loom.host");

    private HostCallLog() {}

    /** Records a call of {@code host}'s static method {@code method} with its arguments. */
    public static void called(Class<?> host, String method, Object... args) {
        if (!LOGGER.isLoggable(Level.FINE)) {
            return;
        }
        LogRecord record = new LogRecord(Level.FINE, host.getSimpleName() + "." + method);
        record.setLoggerName(LOGGER.getName());
        record.setSourceClassName(host.getName());
        record.setSourceMethodName(method);
        record.setParameters(args);
        LOGGER.log(record);
    }
}
