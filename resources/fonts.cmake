# The six font faces of the interface, copied from the npm packages under the names the code uses.
set(vocalyte_font_sources
    "Orbitron-Regular=@expo-google-fonts/orbitron/400Regular/Orbitron_400Regular.ttf"
    "Orbitron-Bold=@expo-google-fonts/orbitron/700Bold/Orbitron_700Bold.ttf"
    "Orbitron-Black=@expo-google-fonts/orbitron/900Black/Orbitron_900Black.ttf"
    "Poppins-Medium=@expo-google-fonts/poppins/500Medium/Poppins_500Medium.ttf"
    "Poppins-Bold=@expo-google-fonts/poppins/700Bold/Poppins_700Bold.ttf"
    "Poppins-Black=@expo-google-fonts/poppins/900Black/Poppins_900Black.ttf")
set(vocalyte_font_outputs)
foreach(entry IN LISTS vocalyte_font_sources)
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 face)
    list(GET parts 1 source)
    set(output "${VOCALYTE_BUILD_RESOURCES_DIR}/fonts/${face}.ttf")
    add_custom_command(OUTPUT "${output}"
                       COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/node_modules/${source}" "${output}"
                       DEPENDS "${PROJECT_SOURCE_DIR}/node_modules/${source}"
                       COMMENT "Copying font ${face}" VERBATIM)
    list(APPEND vocalyte_font_outputs "${output}")
endforeach()
add_custom_target(vocalyte_fonts DEPENDS ${vocalyte_font_outputs})
add_dependencies(vocalyte_resources vocalyte_fonts)
set_property(GLOBAL PROPERTY VOCALYTE_FONT_FILES ${vocalyte_font_outputs})
