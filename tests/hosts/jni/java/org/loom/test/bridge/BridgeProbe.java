package org.loom.test.bridge;

/** The game's host-bridge wrappers as a table, and a look at the game state, inside libmendora.so. */
final class BridgeProbe {
    private BridgeProbe() {}

    static native int rowCount();

    /** {name, class path, method, signature, Object[] args, answer with the host, neutral answer};
     *  class, method and signature are null for a wrapper that must not reach the host. */
    static native Object[] row(int index);

    /** Calls the row's wrapper; answers null, a Boolean, an Integer or a String. */
    static native Object invoke(int index);

    /** From now on keeps the seam's calls and the engine's log lines for the take methods. */
    static native void observe();

    /** "class.method signature found|missing" for each host call since the last take. */
    static native String[] takeObservedCalls();

    static native String[] takeLogLines();

    /** "ready[game_start]=.. ready[game_end]=.. banner=N signedIn=true|false network=all|loopback|none". */
    static native String gameState();

    /** Replaces the mediation's banner chain and its position; call on the game thread. */
    static native void setBannerChain(int[] ids, int index);
}
