/*
 * Registers the text's fields by name, with zero as the minimum of both sizes; a fontSize of zero
 * must stay allowed because it selects the font's own size.
 */
#include "engine/render/TextMesh.h"

namespace engine {

void TextMesh::Fields(FieldTable<TextMesh>& t) {
    t.Add("text", &TextMesh::text);
    t.Add("color", &TextMesh::color);
    t.Add("characterSize", &TextMesh::characterSize).Min(0.0);
    t.Add("fontSize", &TextMesh::fontSize).Min(0.0);
    t.Add("anchor", &TextMesh::anchor);
}

}  // namespace engine
