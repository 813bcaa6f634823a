# Installs the program as a desktop program: the binary, the resources it reads at run time (songs,
# sounds, the converted models and the licences of third-party assets), its desktop entry, its icon in
# the hicolor theme and its AppStream metainfo.
include(GNUInstallDirs)

set(app_id io.github.vocalyte.Vocalyte)
set(desktop_dir "${PROJECT_SOURCE_DIR}/resources/desktop")
set(resources_destination "${CMAKE_INSTALL_DATADIR}/vocalyte/resources")

install(TARGETS vocalyte RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/resources/songs" "${PROJECT_SOURCE_DIR}/resources/sounds"
                  "${PROJECT_SOURCE_DIR}/resources/licenses" "${VOCALYTE_BUILD_RESOURCES_DIR}/models"
        DESTINATION "${resources_destination}")
install(FILES "${PROJECT_SOURCE_DIR}/resources/LICENSE-models.md" "${PROJECT_SOURCE_DIR}/resources/LICENSE-resources.md"
        DESTINATION "${resources_destination}")
install(FILES "${desktop_dir}/${app_id}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${desktop_dir}/${app_id}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${desktop_dir}/${app_id}.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
get_property(icon_png GLOBAL PROPERTY VOCALYTE_ICON_PNG)
install(FILES "${icon_png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps")
