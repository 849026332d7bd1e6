#pragma once
// How a child plays the production line, station by station, as script lines: the one account
// the demo and the monkey's walk down the line both build on. What they add goes through the
// two hooks: the scene that has just come up once its way in is done (the demo checks it, the
// line ends a way there) and the moments of play worth a picture (the demo takes one).

#include <string>

namespace desktop {

// What a child picks at one garment's stations.
struct GarmentChoices {
    int cloth = 1;        // 1 to 8, as the cloth picker shows them
    int scrolls = 0;      // taps on the picker's arrow that bring that cloth into sight
    int threads[4] = {};  // the thread of each seam; 0 keeps the one on the machine
};

// Dress-up choices, among those the pickers show without scrolling; 0 leaves that tab alone.
struct DressUpChoices {
    int shoes = 0;
    int shirt = 0;
    int pents = 0;
    int costume = 0;
    int stickers[3] = {};  // 0: none
};

struct ChildChoices {
    const char* picture = "girl";  // the character's picture on character selection
    GarmentChoices shirt;
    GarmentChoices trousers;
    DressUpChoices dressUp;
};

class StationMoves {
public:
    virtual ~StationMoves() = default;

    // From the home screen (the game just started, or back from a finale) to the finale's scene:
    // the character, the shirt's cloth, ironing, chalk, cutting and sewing, the same for the
    // trousers, then the dress-up.
    void playToTheFinale(const ChildChoices& choices, bool gameJustStarted);
    // On the finale: the photo taken, its frame coming down with the stars rising.
    void takeThePhoto();
    // From the finale home through the base buttons; the home screen then needs a moment.
    void goHomeFromTheFinale();

    const std::string& script() const { return m_text; }

protected:
    // `scene` runs, its transition over: the moves so far are the way into it.
    virtual void arrived(const char* /*scene*/) {}
    // Mid-play at `station` ("home", "shirt_chalk", "dressup", ...).
    virtual void moment(const std::string& /*station*/) {}

    void line(const std::string& text) { m_text += text + "\n"; }
    void wait(double seconds);

private:
    enum class Garment { Shirt, Trousers };

    void next(double seconds);
    void arrive(const char* shirtScene, const char* trouserScene);
    void garmentMoment(const char* station);

    void cloth(const GarmentChoices& choices);
    void ironing();
    void chalk();
    void cutting();
    void quarters(const char* station, const char* button, const char* tool, const char* folder,
                  const char* const (&names)[4], const char* ending);
    void sewing(const GarmentChoices& choices);
    void pick(const char* tab, const char* folder, const char* item, int n);
    void dressUp(const DressUpChoices& choices);

    Garment m_garment = Garment::Shirt;  // the garment in the making
    std::string m_text;
};

}  // namespace desktop
