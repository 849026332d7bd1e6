#pragma once
// A station whose shirt and trouser scenes are one class told apart by a row of its twin table
// (IroningTwin, OutlineTwin, CuttingTwin, SewingTwin): the row it was opened with, and the one
// opening every such station has. Stage, the station itself, names the side its next station
// moves in from (kNextFrom), builds its contents (setContents) and says whether it has what it
// cannot do without (isBuilt); it befriends this class for those.

#include "stages/MakingStage.h"

template <class Stage, class Twin>
class TwinStation : public MakingStage {
public:
    const Twin& twin() const { return *m_twin; }

protected:
    // Keeps `twin`, starts the station from its row (initStation), then builds it. False when
    // the layer or what the station cannot do without is missing.
    bool initTwin(const Twin& twin) {
        m_twin = &twin;
        if (!initStation(twin.screenName, twin.backScene, twin.nextScene, Stage::kNextFrom)) {
            return false;
        }
        Stage& stage = static_cast<Stage&>(*this);
        stage.setContents();
        return stage.isBuilt();
    }

    const Twin* m_twin = nullptr;
};
