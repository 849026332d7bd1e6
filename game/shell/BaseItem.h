#pragma once
// Catalogue items: cloths, threads, dress-up garments, shoes, costumes, add-ons and praise
// sounds. Each item names its own pictures from its image base name, so scenes never build
// item paths themselves.

#include <string>

#include "loom/base/Color.h"
#include "loom/base/Geometry.h"
#include "loom/base/Ref.h"

class BaseItem : public loom::Ref {
public:
    virtual bool init(const std::string& name, const std::string& category, const std::string& imageName);
    // The in-game picture (or sound) and the picker thumbnail; empty unless a kind says otherwise.
    virtual std::string getInGameImageName() const;
    virtual std::string getGridImageName() const;

    const std::string& getName() const { return m_name; }
    const std::string& getCategory() const { return m_category; }
    const std::string& getImageName() const { return m_imageName; }

    std::string m_name;
    std::string m_category;
    std::string m_imageName;
};

// A kind with a colour: the shared part of every coloured item.
class ColoredItem : public BaseItem {
public:
    bool init(const std::string& name, const std::string& category, const std::string& imageName,
              const loom::Color3B& color);
    const loom::Color3B& getColor() const { return m_color; }

    loom::Color3B m_color;

private:
    // The base's init stays out of reach: this class is set up only through its own.
    using BaseItem::init;
};

class Clothe : public ColoredItem {
public:
    static Clothe* create(const std::string& name, const std::string& category, const std::string& imageName,
                          const loom::Color3B& color);
    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;
    std::string getIronedImageName() const;
};

class Thread : public ColoredItem {
public:
    static Thread* create(const std::string& name, const std::string& category, const std::string& imageName,
                          const loom::Color3B& color);
    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;
};

class Shirt : public ColoredItem {
public:
    static Shirt* create(const std::string& name, const std::string& category, const std::string& imageName,
                         const loom::Color3B& color);
    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;
};

class Pents : public ColoredItem {
public:
    static Pents* create(const std::string& name, const std::string& category, const std::string& imageName,
                         const loom::Color3B& color);
    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;
};

class Shoes : public ColoredItem {
public:
    static Shoes* create(const std::string& name, const std::string& category, const std::string& imageName,
                         const loom::Color3B& color);
    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;
};

// A costume is worn as two halves; it has no single in-game picture.
class Costumes : public ColoredItem {
public:
    static Costumes* create(const std::string& name, const std::string& category, const std::string& imageName,
                            const loom::Color3B& color);
    std::string getGridImageName() const override;
    std::string getTopImageName() const;
    std::string getBottonImageName() const;
};

// A sticker; dress-up keeps where the child placed it.
class AdOns : public ColoredItem {
public:
    static AdOns* create(const std::string& name, const std::string& category, const std::string& imageName,
                         const loom::Color3B& color, const loom::Point& position, bool visible);
    bool init(const std::string& name, const std::string& category, const std::string& imageName,
              const loom::Color3B& color, const loom::Point& position, bool visible);
    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;
    void setPosition(const loom::Point& position) { m_position = position; }
    const loom::Point& getPosition() const { return m_position; }

    loom::Point m_position;
    bool m_visible = true;
};

class Sound : public BaseItem {
public:
    // The point is part of the catalogue's record format; nothing reads it.
    static Sound* create(const std::string& name, const std::string& category, const std::string& imageName,
                         const loom::Point& unused);
    std::string getInGameImageName() const override;
    std::string getGridImageName() const override;
};
