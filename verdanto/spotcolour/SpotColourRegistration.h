#pragma once
// What the spot-colour library hands the libraries below it: the colour books
// and collections of the optimisation chart list, and the profile windows
// behind File > Profile Info and the review's Show Info. The program's start-up
// registration calls it once.

namespace vdt::spotcolour {

void registerServices();

}  // namespace vdt::spotcolour
