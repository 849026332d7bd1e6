package org.loom;

/**
 * The module's calls on the app's activity: links, the native message box and the end of the game.
 * An app routes them to its activity (an intent for the link, an alert dialog, finishing the activity).
 */
public final class LoomActivity {
    private LoomActivity() {}

    public static void openURL(String url) {
        HostCallLog.called(LoomActivity.class, "openURL", url);
    }

    public static void showMessageBox(String title, String message) {
        HostCallLog.called(LoomActivity.class, "showMessageBox", title, message);
    }

    /** Called once, when the game has ended. */
    public static void terminateProcess() {
        HostCallLog.called(LoomActivity.class, "terminateProcess");
    }
}
