#pragma once

#include <string>

namespace nuvra {
class Reader;
}  // namespace nuvra
namespace nuvra {
class PageObject;
}  // namespace nuvra

namespace nuvraweb {

// The texts of the page shown, for the page's hidden copy that screen
// readers read and the browser's search finds: the background's objects and
// then the page's, each in card order, as far as they are shown and draw
// their text; each hot word that shows with the card (0 background, 1 page),
// the object's place on it and its number, which pressHotWord takes back. As
// the members of a JSON object, UTF-8: "title":t,"objects":[[{"text":s},
// {"text":s,"card":c,"object":o,"hotWord":n}...]...]; the caller adds its own.
std::string pageTextJson(nuvra::Reader& reader);

// The object at place `object` of a card (0 the background's, 1 the page's);
// null when there is none.
nuvra::PageObject* objectAt(nuvra::Reader& reader, int card, int object);

}  // namespace nuvraweb
