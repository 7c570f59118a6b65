# The installed tree repeats the layout of a built checkout, so the same launcher serves both.
set(home lib/zelvanor)
install(TARGETS zelvanor DESTINATION ${home}/build)
install(DIRECTORY ${PROJECT_BINARY_DIR}/generated DESTINATION ${home}/build)
install(DIRECTORY data examples DESTINATION ${home})
install(PROGRAMS tools/launch tools/make-config tools/strovik DESTINATION ${home}/tools)

file(CREATE_LINK ../${home}/tools/launch ${PROJECT_BINARY_DIR}/installed_command SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/installed_command DESTINATION bin RENAME zelvanor)
