/*
 * Gives the selections an empty add-on list and clears the dress-up choices, keeping cloth,
 * trouser colour and character.
 */
#include "shell/Player.h"

Player* Player::create() { return loom::createAutoreleased<Player>(); }

bool Player::init() {
    m_placedAdOns = loom::RefArray<AdOns>::create();
    return BaseItem::init("", "", "");
}

void Player::clearDressUp() {
    m_costume = nullptr;
    m_pents = nullptr;
    m_shirt = nullptr;
    m_shoes = nullptr;
    m_placedAdOns->removeAllObjects();
}
