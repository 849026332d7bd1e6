package org.loom.test.bridge;

import static org.loom.test.bridge.JniBridgeTest.check;
import static org.loom.test.bridge.JniBridgeTest.checkEquals;
import static org.loom.test.bridge.JniBridgeTest.onRenderer;

import com.android.googleplayservices.GameCenter;
import com.pindleapps.AdNetworks.AdsHandler;
import com.pindleapps.AdNetworks.ChartboostBridge;
import com.pindleapps.velmora.Velmora;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.Arrays;
import java.util.List;
import java.util.Set;
import java.util.TreeSet;
import org.loom.LoomActivity;
import org.loom.test.HostCallCapture;
import org.loom.LoomRenderer;

/** The checks that need the host doubles; only the "present" run loads this class. */
final class PresentHost {
    private PresentHost() {}

    /** The doubles carry one method per host method the game may call; the table must reach each. */
    static void checkEveryHostMethodWasReached(Set<String> reached) {
        Set<String> offered = new TreeSet<>();
        for (Class<?> host : List.of(AdsHandler.class, GameCenter.class, Velmora.class, ChartboostBridge.class)) {
            for (Method m : host.getDeclaredMethods()) {
                int mod = m.getModifiers();
                if (Modifier.isPublic(mod) && Modifier.isStatic(mod) && !Modifier.isNative(mod)) {
                    offered.add(host.getName().replace('.', '/') + "." + m.getName());
                }
            }
        }
        checkEquals(offered, reached, "every host method is reached by one wrapper of the table");
    }

    private static int rowNamed(String name) {
        for (int i = 0; i < BridgeProbe.rowCount(); i++) {
            if (BridgeProbe.row(i)[0].equals(name)) {
                return i;
            }
        }
        throw new IllegalStateException("no row " + name);
    }

    /** A host that answers null: the games-service getters give a single space. */
    static void nullAnswers() throws Exception {
        int email = rowNamed("GameCenter::getUserEmailAddress");
        int token = rowNamed("GameCenter::getUserGPAuthToken");
        GameCenter.email = null;
        GameCenter.token = null;
        try {
            checkEquals(" ", onRenderer(() -> BridgeProbe.invoke(email)), "a null e-mail answer");
            checkEquals(" ", onRenderer(() -> BridgeProbe.invoke(token)), "a null token answer");
        } finally {
            GameCenter.email = "kid@example.org";
            GameCenter.token = "tok-123";
        }
        HostLog.take();
        BridgeProbe.takeObservedCalls();
    }

    private static List<String> logLines() {
        return Arrays.asList(BridgeProbe.takeLogLines());
    }

    private static void render() throws Exception {
        onRenderer(LoomRenderer::nativeRender);
    }

    /** The host's callbacks from another thread wait for the game thread's next frame; from the
     *  game thread they act at once. */
    static void inbound() throws Exception {
        render();
        logLines();
        HostCallCapture.take(LoomActivity.class);
        String before = BridgeProbe.gameState();
        checkEquals("ready[game_start]= ready[game_end]= banner=0 signedIn=false network=all", before,
                    "the state at start; on a phone every address may be reached");

        AdsHandler.interstitialReady(17, "game_start");
        AdsHandler.interstitialFailedToLoad(8, "game_end");
        AdsHandler.bannerFailedToLoad(8);
        AdsHandler.checkApplicationInstalled(1);
        AdsHandler.checkApplicationInstalled(0);
        AdsHandler.signInStatus(7);
        AdsHandler.signInStatus(2);
        AdsHandler.showNativeMessageBox("Title \u00e9", "Message");
        AdsHandler.showNativeMessageBox("", "An empty title");
        AdsHandler.showNativeMessageBox(null, "no title");
        AdsHandler.showNativeMessageBox("no message", null);
        GameCenter.cloudDataReceived(3, "cloud data");
        GameCenter.cloudDataReceived(0, null);
        checkEquals(before, BridgeProbe.gameState(), "nothing changes before the game thread's next frame");
        checkEquals(List.of(), logLines(), "nothing is logged before the game thread's next frame");
        checkEquals(List.of(), HostCallCapture.take(LoomActivity.class), "no message box before the game thread's next frame");

        render();
        checkEquals("ready[game_start]=17 ready[game_end]= banner=1 signedIn=false network=all", BridgeProbe.gameState(),
                    "a ready report kept for its placement, the banner chain stepped on, no sign-in response");
        List<String> lines = logLines();
        for (String expected : List.of(
                 "Pindle Ad Services | Ad Type: Interstistial | Method: Ready | Network: RevMob | Placement: game_start",
                 "Pindle Ad Services | Ad Type: Interstistial | Method: Failed to Load | Network: AdMob | Placement: game_end",
                 "isAppInstalled TRUE!", "isAppInstalled FALSE!", "GPS>> status suspended")) {
            check(lines.contains(expected), "logged: " + expected + " in " + lines);
        }
        checkEquals(2L, lines.stream().filter("isAppInstalled called!"::equals).count(),
                    "each installed-app report ends with its line: " + lines);
        check(lines.indexOf("isAppInstalled TRUE!") < lines.indexOf("isAppInstalled FALSE!"),
              "the reports run in the order they came: " + lines);
        check(lines.stream().noneMatch(l -> l.startsWith("GPS>> status connected") || l.startsWith("GPS>> status failed")),
              "status 7 and 2 do not reach the coordinator: " + lines);
        check(lines.stream().noneMatch(l -> l.contains("cloud data")), "the cloud data is not used: " + lines);
        checkEquals(List.of("showMessageBox|Title \u00e9|Message", "showMessageBox||An empty title"),
                    HostCallCapture.take(LoomActivity.class), "a message box for both texts, an empty title included; none when one is null");

        // AdMob loads late while Leadbolt is showing: back to AdMob.
        onRenderer(() -> BridgeProbe.setBannerChain(new int[] {8, 2}, 1));
        HostLog.take();
        AdsHandler.signInStatus(1);
        AdsHandler.bannerLoaded(8);
        render();
        checkEquals("ready[game_start]=17 ready[game_end]= banner=0 signedIn=true network=all", BridgeProbe.gameState(),
                    "a failed sign-in reaches the coordinator; the late banner becomes the current one");
        List<String> hostCalls = HostLog.take().stream().map(c -> c.method).toList();
        check(hostCalls.indexOf("hideLeadBoltBannerAd") >= 0
                  && hostCalls.indexOf("hideLeadBoltBannerAd") < hostCalls.indexOf("adMobInitializeBanner"),
              "the late banner hides the current one, then shows: " + hostCalls);
        check(logLines().contains("GPS>> status failed"), "status 1 is logged");

        List<String> inline = onRenderer(() -> {
            AdsHandler.signInStatus(0);
            AdsHandler.interstitialReady(6, "game_end");
            return Arrays.asList(BridgeProbe.gameState(), String.join("|", BridgeProbe.takeLogLines()));
        });
        checkEquals("ready[game_start]=17 ready[game_end]=6 banner=0 signedIn=true network=all", inline.get(0),
                    "on the game thread a callback acts at once");
        check(inline.get(1).contains("GPS>> status connected"), "status 0 is logged at once: " + inline.get(1));
    }

    /** A second renderer start re-creates the surface: no second start of the game. */
    static void surfaceRecreated() throws Exception {
        HostLog.take();
        onRenderer(() -> {
            LoomRenderer.nativeInit(1024, 768);
            LoomRenderer.nativeRender();
        });
        List<HostLog.Call> calls = HostLog.take();
        check(calls.stream().noneMatch(c -> c.method.equals("GAStartServices")),
              "a re-created surface starts nothing again: " + calls);
        checkEquals("ready[game_start]=17 ready[game_end]=6 banner=0 signedIn=true network=all", BridgeProbe.gameState(),
                    "the game state survives a re-created surface");
    }
}
