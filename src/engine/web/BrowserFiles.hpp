#pragma once

namespace engine::web {

// The page keeps the data folder in the browser's database (the page
// mounts it and loads it before the program starts). Files written there
// live only in memory until this copies them back; the copy finishes a
// moment later, after the call has returned.
void persistFiles();

}  // namespace engine::web
