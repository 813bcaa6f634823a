#pragma once

namespace vocalyte::buttonaccessibility {

/// Lets assistive technology see the kit's painted buttons (`ClickableWidget` and its kin that have no
/// interface of their own, and `VocalytePrimaryButton`) as buttons, and press them while enabled.
/// Installing more than once is harmless.
void install();

} // namespace vocalyte::buttonaccessibility
