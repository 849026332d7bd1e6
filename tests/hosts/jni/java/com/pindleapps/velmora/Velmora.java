package com.pindleapps.velmora;

import org.loom.test.bridge.HostLog;

/** Test double of the host activity that offers the Tapjoy connect call. */
public final class Velmora {
    private Velmora() {}

    public static void requestTapjoy(String appId, String secretKey) {
        HostLog.record(appId, secretKey);
    }
}
