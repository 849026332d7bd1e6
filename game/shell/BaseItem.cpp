/*
 * Turns an item's image base name into the paths of its pictures or sound. Each create() passes
 * its arguments to the kind's init, which stores its own fields and hands the rest down to
 * BaseItem::init. The getters then put m_imageName into a fixed pattern on each call, and because
 * the in-game and grid getters are virtual, a list of BaseItem pointers gives the right path for
 * each kind. No path is checked against the files that exist.
 */
#include "shell/BaseItem.h"

#include "loom/base/Log.h"

using loom::formatString;

// Refuses nothing, so the inits that end in this call succeed too. An empty image name is kept and
// would give a path such as ".png" for a cloth.
bool BaseItem::init(const std::string& name, const std::string& category, const std::string& imageName) {
    m_name = name;
    m_category = category;
    m_imageName = imageName;
    return true;
}

// Costumes keeps this default, so code that handles mixed kinds must be ready for an empty name.
std::string BaseItem::getInGameImageName() const { return {}; }

std::string BaseItem::getGridImageName() const { return {}; }

// The extra parameter makes this hide the base's init, not override it. A three-argument call
// through a BaseItem pointer still reaches BaseItem::init and leaves m_color as it was.
bool ColoredItem::init(const std::string& name, const std::string& category, const std::string& imageName,
                       const loom::Color3B& color) {
    m_color = color;
    return BaseItem::init(name, category, imageName);
}

namespace {
// The format must hold exactly one %s and no other conversion, since the image name is the only
// argument passed.
std::string path(const char* format, const std::string& imageName) {
    return formatString(format, imageName.c_str());
}
}  // namespace

// The arguments go on to init, so their order must match its parameters. The new item is
// autoreleased: whoever keeps it must retain it or put it in something that does.
Clothe* Clothe::create(const std::string& name, const std::string& category, const std::string& imageName,
                       const loom::Color3B& color) {
    return loom::createAutoreleased<Clothe>(name, category, imageName, color);
}
// "cloth_3" gives "Images/ClotheSelection/ClotheGrid/cloth_3_grid.png".
std::string Clothe::getGridImageName() const { return path("Images/ClotheSelection/ClotheGrid/%s_grid.png", m_imageName); }
// A bare file name such as "cloth_3.png", without the folders that the other two cloth pictures
// carry.
std::string Clothe::getInGameImageName() const { return path("%s.png", m_imageName); }
// Not virtual, so it needs a Clothe pointer; an item taken from a list of BaseItem must be cast
// first.
std::string Clothe::getIronedImageName() const {
    return path("Images/ClotheSelection/ClotheGrid/%s_iron_without.png", m_imageName);
}

Thread* Thread::create(const std::string& name, const std::string& category, const std::string& imageName,
                       const loom::Color3B& color) {
    return loom::createAutoreleased<Thread>(name, category, imageName, color);
}
// Thread thumbnails have no "_grid" suffix: for "thread_2" both names end in "thread_2.png" and
// only the folder tells them apart.
std::string Thread::getGridImageName() const { return path("Images/ShirtSewing/Grid/%s.png", m_imageName); }
std::string Thread::getInGameImageName() const { return path("%s.png", m_imageName); }

Shirt* Shirt::create(const std::string& name, const std::string& category, const std::string& imageName,
                     const loom::Color3B& color) {
    return loom::createAutoreleased<Shirt>(name, category, imageName, color);
}
// Thumbnail and worn picture share one folder, so the suffix alone separates them:
// "shirt_4_grid.png" and "shirt_4.png". Pents, Shoes and AdOns follow the same pattern.
std::string Shirt::getGridImageName() const { return path("Images/15_DressupScene/Shirts/%s_grid.png", m_imageName); }
std::string Shirt::getInGameImageName() const { return path("Images/15_DressupScene/Shirts/%s.png", m_imageName); }

Pents* Pents::create(const std::string& name, const std::string& category, const std::string& imageName,
                     const loom::Color3B& color) {
    return loom::createAutoreleased<Pents>(name, category, imageName, color);
}
std::string Pents::getGridImageName() const { return path("Images/15_DressupScene/Pents/%s_grid.png", m_imageName); }
std::string Pents::getInGameImageName() const { return path("Images/15_DressupScene/Pents/%s.png", m_imageName); }

Shoes* Shoes::create(const std::string& name, const std::string& category, const std::string& imageName,
                     const loom::Color3B& color) {
    return loom::createAutoreleased<Shoes>(name, category, imageName, color);
}
std::string Shoes::getGridImageName() const { return path("Images/15_DressupScene/Shoes/%s_grid.png", m_imageName); }
std::string Shoes::getInGameImageName() const { return path("Images/15_DressupScene/Shoes/%s.png", m_imageName); }

Costumes* Costumes::create(const std::string& name, const std::string& category, const std::string& imageName,
                           const loom::Color3B& color) {
    return loom::createAutoreleased<Costumes>(name, category, imageName, color);
}
std::string Costumes::getGridImageName() const {
    return path("Images/15_DressupScene/Costumes/%s_grid.png", m_imageName);
}
// The two halves are asked for separately: "costumes_7" gives "costumes_7_top.png" here and
// "costumes_7_bottom.png" below. Neither getter is virtual, so both need a Costumes pointer.
std::string Costumes::getTopImageName() const { return path("Images/15_DressupScene/Costumes/%s_top.png", m_imageName); }
std::string Costumes::getBottonImageName() const {
    return path("Images/15_DressupScene/Costumes/%s_bottom.png", m_imageName);
}

AdOns* AdOns::create(const std::string& name, const std::string& category, const std::string& imageName,
                     const loom::Color3B& color, const loom::Point& position, bool visible) {
    return loom::createAutoreleased<AdOns>(name, category, imageName, color, position, visible);
}
// Stores the starting position and visibility, then lets ColoredItem::init do the rest. A later
// setPosition overwrites the same m_position, so the starting point is not kept.
bool AdOns::init(const std::string& name, const std::string& category, const std::string& imageName,
                 const loom::Color3B& color, const loom::Point& position, bool visible) {
    m_position = position;
    m_visible = visible;
    return ColoredItem::init(name, category, imageName, color);
}
std::string AdOns::getGridImageName() const { return path("Images/15_DressupScene/Adsons/%s_grid.png", m_imageName); }
std::string AdOns::getInGameImageName() const { return path("Images/15_DressupScene/Adsons/%s.png", m_imageName); }

// A sound has no colour, so it is set up by BaseItem's three-argument init and the point is
// dropped here.
Sound* Sound::create(const std::string& name, const std::string& category, const std::string& imageName,
                     const loom::Point&) {
    return loom::createAutoreleased<Sound>(name, category, imageName);
}
// Both getters give the same file, "Sounds/sound_2.wav" for "sound_2", so either one can be used
// to play it.
std::string Sound::getGridImageName() const { return path("Sounds/%s.wav", m_imageName); }
std::string Sound::getInGameImageName() const { return path("Sounds/%s.wav", m_imageName); }
