package com.pindleapps.velmora;

import org.loom.HostCallLog;

/** The host activity's class as the module knows it: it offers the Tapjoy connect call. */
public final class Velmora {
    private Velmora() {}

    public static void requestTapjoy(String appId, String secretKey) {
        HostCallLog.called(Velmora.class, "requestTapjoy", appId, secretKey);
    }
}
