# The icons behind the interface's symbol names (see src/ui/kit/Symbols.cpp), copied from bootstrap-icons.
set(vocalyte_icon_names
    arrow-right-square box-arrow-up card-list check-circle-fill chevron-left chevron-right cloud-rain-fill
    compass emoji-neutral emoji-smile-fill exclamation-triangle-fill eye-slash house-fill journal-plus
    lightning-fill music-note music-note-list pause-fill pencil play-fill plus-circle quote search sliders
    star star-fill stop-fill translate trophy-fill vinyl x-circle-fill x-lg)
set(vocalyte_icon_outputs)
foreach(icon IN LISTS vocalyte_icon_names)
    set(source "${PROJECT_SOURCE_DIR}/node_modules/bootstrap-icons/icons/${icon}.svg")
    set(output "${VOCALYTE_BUILD_RESOURCES_DIR}/icons/${icon}.svg")
    add_custom_command(OUTPUT "${output}"
                       COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${output}"
                       DEPENDS "${source}"
                       COMMENT "Copying icon ${icon}" VERBATIM)
    list(APPEND vocalyte_icon_outputs "${output}")
endforeach()
add_custom_target(vocalyte_icons DEPENDS ${vocalyte_icon_outputs})
add_dependencies(vocalyte_resources vocalyte_icons)
set_property(GLOBAL PROPERTY VOCALYTE_ICON_FILES ${vocalyte_icon_outputs})
