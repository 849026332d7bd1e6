package org.loom;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** Stands in for the host activity: records what the engine asks of it. */
public final class LoomActivity {
    private LoomActivity() {}

    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    public static void openURL(String url) {
        calls.add("openURL|" + url);
    }

    public static void showMessageBox(String title, String message) {
        calls.add("showMessageBox|" + title + "|" + message);
    }

    public static void terminateProcess() {
        calls.add("terminateProcess");
    }
}
