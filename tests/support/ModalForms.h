// Answering a modal form that the code under test makes and shows by itself (File > New's box).
#pragma once

#include <functional>

#include "vcl/Forms.h"

namespace test {

// From now on, the first time a form's modal loop is running, answer is called with that form
// from within the loop once the form is active (it may press buttons, type, or close the form).
// Gives up after about five seconds without a modal form.
void AnswerNextModal(std::function<void(TForm& form)> answer);

}  // namespace test
