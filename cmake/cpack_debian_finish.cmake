# Run by cpack on the staged files, before it packs them (CPACK_PRE_BUILD_SCRIPTS).
set(stage "${CPACK_TEMPORARY_DIRECTORY}")
execute_process(COMMAND "${CPACK_SPINDREL_STRIP}" --remove-section=.comment --remove-section=.note
                        "${stage}${CPACK_SPINDREL_EXECUTABLE}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "strip of ${stage}${CPACK_SPINDREL_EXECUTABLE} failed: ${status}")
endif()
file(COPY_FILE "${CPACK_SPINDREL_DEBIAN_CHANGELOG}" "${stage}${CPACK_SPINDREL_DOCDIR}/changelog.Debian.gz")
# The manual registered with doc-base, as dh_installdocs does from debian/spindrel.doc-base.
file(READ "${CPACK_SPINDREL_DOC_BASE}" entry)
string(REPLACE "/usr/share/doc/spindrel/" "${CPACK_SPINDREL_DOCDIR}/" entry "${entry}")
string(REGEX REPLACE "/share/doc/spindrel$" "/share/doc-base" doc_base "${CPACK_SPINDREL_DOCDIR}")
file(WRITE "${stage}${doc_base}/spindrel" "${entry}")
