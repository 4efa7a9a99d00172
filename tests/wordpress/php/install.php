<?php
// Installs WordPress into an empty database, as the installer's web form
// would, without a browser. Argument: the site's folder.
define( 'WP_INSTALLING', true );
require $argv[1] . '/wp-load.php';
require_once ABSPATH . 'wp-admin/includes/upgrade.php';

$result = wp_install( 'Quillo 测试站', 'admin', 'admin@example.com', true, '', 'quillo-password' );
if ( is_wp_error( $result ) || empty( $result['user_id'] ) ) {
	fwrite( STDERR, "wp_install failed\n" );
	exit( 1 );
}
update_option( 'blogdescription', 'Snippets on trial' );
echo json_encode( array( 'user_id' => $result['user_id'] ) ), "\n";
