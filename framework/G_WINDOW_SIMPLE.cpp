/*
 * Hands its layout node to the base window and ignores every control click.
 */
#include "framework/G_WINDOW_SIMPLE.h"

G_WINDOW_SIMPLE::G_WINDOW_SIMPLE(const pugi::xml_node& node) : G_WINDOW(node) {}

G_WINDOW_SIMPLE::~G_WINDOW_SIMPLE() = default;

void G_WINDOW_SIMPLE::fOnControl(int) {}
